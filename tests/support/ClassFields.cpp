/*
 * Copies the value of each registered static field before the first test and writes the copies
 * back on request.
 */
#include "support/ClassFields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/Registry.h"

namespace testing_support {
namespace {

struct Saved {
  // Points into the registry's own list, so the registered types must stay in place while the
  // snapshot is used.
  const engine::StaticFieldInfo* field;
  engine::json value;
};

std::vector<Saved>& Snapshot() {
  static std::vector<Saved> saved;
  return saved;
}

void Take() {
  auto& saved = Snapshot();
  saved.clear();
  for (const engine::TypeInfo* type : engine::Registry::Get().All())
    for (const engine::StaticFieldInfo& field : type->statics) saved.push_back({&field, field.get()});
}

// Taken once the registry is complete and before any test has run.
class TakeSnapshot : public ::testing::Environment {
 public:
  void SetUp() override { Take(); }
};
// Registers during static initialisation; googletest then owns the object and deletes it.
[[maybe_unused]] ::testing::Environment* const kSnapshot = ::testing::AddGlobalTestEnvironment(new TakeSnapshot);

}  // namespace

void ResetClassFields() {
  for (const Saved& s : Snapshot()) {
    try {
      s.field->set(s.value);
    } catch (const engine::FieldError& e) {
      // Reported without stopping, so the remaining fields are still reset.
      ADD_FAILURE() << s.field->name << " cannot be put back: " << e.what();
    }
  }
}

}  // namespace testing_support
