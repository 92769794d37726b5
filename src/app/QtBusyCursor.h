// The facade's busy cursor in the desktop app: the application's override wait cursor, always set
// and restored on the UI thread (the facade runs on the worker thread).
#pragma once

#include "process/BusyCursor.h"

namespace vc::app {

class TQtBusyCursor : public TBusyCursorHook {
 public:
  TQtBusyCursor();
  ~TQtBusyCursor() override;
  void Begin() override;
  void End() override;
};

}  // namespace vc::app
