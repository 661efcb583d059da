#include "tests/data/FakeNetLoad.h"

namespace fakenet {

INSTANTIATE_TYPED_TEST_SUITE_P(Loopback, FakeNetLoad, testsupport::LoopbackHttpSource);

}  // namespace fakenet
