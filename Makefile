# Set-up and everyday commands. `make run` and `make test` install what is missing first.
BUILD ?= build
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps configure build run test bench tables-report clean

all: build

deps:
	scripts/install-deps

configure:
	@if [ ! -f $(BUILD)/CMakeCache.txt ]; then \
	  cmake -S . -B $(BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release; \
	fi

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: deps build
	scripts/run-examples $(BUILD)

test: deps build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: build
	scripts/run-bench $(BUILD)

tables-report: build
	cmake --build $(BUILD) --target tables-report

clean:
	rm -rf $(BUILD)
