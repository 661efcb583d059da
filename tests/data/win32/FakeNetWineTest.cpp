// The fake network's loads again, through the program's own HTTP client.
#include "data/win32/HttpCliSource.h"
#include "net/win32/WinsockPlatform.h"
#include "tests/data/FakeNetLoad.h"

namespace fakenet {

struct ClientHolder {
    orvalink::THttpCli client{orvalink::WinsockPlatform()};
};

// The HTTP source the program uses, with a client of its own.
class ProgramHttpSource : private ClientHolder, public orvalink::THttpCliSource {
public:
    ProgramHttpSource() : THttpCliSource(client) {}
};

INSTANTIATE_TYPED_TEST_SUITE_P(ProgramClient, FakeNetLoad, ProgramHttpSource);

}  // namespace fakenet
