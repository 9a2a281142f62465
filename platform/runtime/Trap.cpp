/*
 * Keeps the one installed TrapHandler in a file-level pointer and implements Proc's construction
 * and its two failure paths. A Report guard is armed or not once, at construction, so turning
 * handling on or off later does not change that guard.
 */
#include "platform/runtime/Trap.h"

namespace vb {

namespace {
TrapHandler* installed = nullptr;
}

void SetTrapHandler(TrapHandler* handler) { installed = handler; }

TrapHandler* CurrentTrapHandler() { return installed; }

Proc::Proc(std::string_view module, std::string_view procedure, Trap trap)
    : Proc(module, procedure, trap, trap == Trap::Report) {}

Proc::Proc(std::string_view module, std::string_view procedure, Trap trap, bool trace)
    : module_(module), procedure_(procedure), trap_(trap) {
  if (trap_ == Trap::Report) armed_ = installed && installed->HandlingOn();
  if (trace && installed) installed->TraceEntry(module_, procedure_);
}

void Proc::report(const Error& e) {
  lastError_ = e.number;
  lastDescription_ = e.description;
  if (trap_ != Trap::Silent && installed) installed->HandleError(module_, procedure_, e);
}

void Proc::failed(const Error& e) {
  lastError_ = e.number;
  lastDescription_ = e.description;
  switch (trap_) {
    case Trap::Silent:
      return;
    case Trap::None:
      throw e;
    case Trap::Report:
      // An unarmed Report guard rethrows, so the error leaves the procedure as it does with
      // Trap::None.
      if (!armed_ || !installed) throw e;
      installed->HandleError(module_, procedure_, e);
      return;
  }
}

}  // namespace vb
