// A repeating handler's failure reported once.
#include "platform/runtime/RepeatedFailure.h"

namespace vb {

// Saves the handler installed now and stands in front of it, so every error of the run passes
// through this scope; the destructor puts the saved handler back.
RepeatedFailureFilter::Scope::Scope(RepeatedFailureFilter& owner)
    : owner_(owner), inner_(vb::CurrentTrapHandler()) {
  vb::SetTrapHandler(this);
}

RepeatedFailureFilter::Scope::~Scope() {
  vb::SetTrapHandler(inner_);
  owner_.failuresOfLastRun_ = failures_;
  owner_.firstFailureOfLastRun_ = std::move(first_);
  // For AcrossRuns, or after a run with no failures, the memory becomes just this run's keys;
  // otherwise they are added, so a failure stays passed over until a clean run.
  if (owner_.memory_ == Memory::AcrossRuns || met_.empty())
    owner_.last_ = std::move(met_);
  else
    owner_.last_.merge(met_);
}

bool RepeatedFailureFilter::Scope::HandlingOn() { return inner_ && inner_->HandlingOn(); }

void RepeatedFailureFilter::Scope::TraceEntry(std::string_view module, std::string_view procedure) {
  if (inner_) inner_->TraceEntry(module, procedure);
}

void RepeatedFailureFilter::Scope::HandleError(std::string_view module, std::string_view procedure,
                                               const vb::Error& error) {
  // The text is part of the key only until a clean run, so a changed message counts as new.
  Key key{std::string(module), std::string(procedure), error.number,
          owner_.memory_ == Memory::UntilCleanRun ? error.description : std::string()};
  if (failures_++ == 0) first_ = error.description;
  // Counted in failures_ even when passed over.
  const bool reported = owner_.last_.count(key) > 0 || met_.count(key) > 0;
  met_.insert(std::move(key));
  if (!reported && inner_) inner_->HandleError(module, procedure, error);
}

}  // namespace vb
