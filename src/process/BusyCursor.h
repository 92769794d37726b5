// The busy cursor shown while a conversion runs. The engine knows no GUI: a front end installs a
// hook (the desktop app switches its wait cursor on the UI thread); without one nothing happens.
#pragma once

namespace vc {

class TBusyCursorHook {
 public:
  virtual ~TBusyCursorHook() = default;
  virtual void Begin() = 0;  // remember the current cursor, show the busy one
  virtual void End() = 0;    // restore the remembered cursor
};

// The process-wide hook; null (the default) shows nothing.
void SetBusyCursorHook(TBusyCursorHook* hook);
TBusyCursorHook* BusyCursorHook();

}  // namespace vc
