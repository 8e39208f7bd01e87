#pragma once
// Delayed calls: run one of a component's registered operations once after some seconds of
// game time. Scheduling twice runs twice; cancelling an operation drops every pending run of
// it on that component; a freed component's calls are dropped; calls of a hidden object still
// run. Calls that become due run in due-time order, ties in the order they were scheduled;
// a call scheduled while the due calls run waits at least until the next frame.
#include <cstdint>
#include <map>
#include <unordered_map>

#include "engine/core/Ref.h"

namespace engine {

class Component;
struct OpInfo;

class DelayedCalls {
 public:
  void Schedule(Component& target, const OpInfo& op, double due, double repeatRate = 0);
  void Cancel(const Component& target, const OpInfo& op);
  void CancelAll(const Component& target);
  bool IsPending(const Component& target, const OpInfo& op) const;
  void RunDue(double now);
  size_t size() const { return calls_.size(); }
  void Clear();

 private:
  struct Call {
    Ref<Component> target;
    const Component* raw;
    const OpInfo* op;
    double repeatRate;
  };
  using Key = std::pair<double, std::uint64_t>;
  std::map<Key, Call> calls_;
  std::unordered_map<const Component*, int> perTarget_;  // skips scans for components with none
  std::uint64_t nextSeq_ = 0;

  void Erase(std::map<Key, Call>::iterator it);
};

}  // namespace engine
