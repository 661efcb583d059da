#include "tests/data/FakeNetLoad.h"

namespace fakenet {

// The plain loopback client is the native build's HTTP source; under Wine the
// same suite runs over the program's own client (win32/FakeNetWineTest.cpp),
// where this test client's blocking socket waits proved timing-dependent.
#ifndef _WIN32
INSTANTIATE_TYPED_TEST_SUITE_P(Loopback, FakeNetLoad, testsupport::LoopbackHttpSource);
#endif

}  // namespace fakenet
