/*
 * Holds the one log that the Recorders of the process share, and registers the fields and
 * operations of both components by name. Entries outlive the objects that wrote them, so a test
 * that counts from zero needs Clear first.
 */
#include "support/Recorder.h"

#include <algorithm>

#include "engine/data/Registry.h"

namespace testing_support {

std::vector<std::string>& Recorder::Log() {
  static std::vector<std::string> log;
  return log;
}

bool Recorder::Has(const std::string& entry) { return Count(entry) > 0; }

int Recorder::Count(const std::string& entry) { return int(std::count(Log().begin(), Log().end(), entry)); }

ENGINE_COMPONENT(Recorder) {
  r.Field("label", &Recorder::label);
  r.Field("pings", &Recorder::pings);
  r.Op("Ping", &Recorder::Ping);
  r.Op("PingWith", &Recorder::PingWith);
}

ENGINE_COMPONENT(Linker) {
  r.Field("target", &Linker::target);
  r.Field("point", &Linker::point);
  r.Field("recorder", &Linker::recorder);
  r.Field("many", &Linker::many);
  r.Field("speed", &Linker::speed);
  r.Field("offset", &Linker::offset);
}

}  // namespace testing_support
