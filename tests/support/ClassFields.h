#pragma once
// Class-wide fields outlive scenes, so in one test process a level's leftovers would reach
// the next test. The registry lists every one of them: their values are taken before the
// first test runs, and ResetClassFields puts them all back, as a fresh game process has them.
namespace testing_support {

void ResetClassFields();

}  // namespace testing_support
