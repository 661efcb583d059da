// TeamSpeak-2-style query peer. Answers "frd 9014", "cl" and "pl" with a
// few lines and a closing "OK". The argument picks a behaviour:
//   normal   whole answers (default)
//   split    every answer sent in pieces of 3 bytes, 20 ms apart
//   nook     answers never end with "OK"
//   cut      closes in the middle of the channel list
//   slow     every answer comes after a pause of a second
//   error    the channel list is refused with an "ERROR, ..." line
//   lf       every line ends in a bare LF
// With "fixed" as second argument it listens on the query port 51234
// (falling back to a free port when that one is taken).
#include <cstring>
#include <string>

#include "tests/peers/PeerSocket.h"

namespace {

std::string g_mode = "normal";

bool Say(int s, std::string text) {
    if (g_mode == "slow") peers::SleepMs(1000);
    if (g_mode == "lf")
        for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) text.erase(at, 1);
    if (g_mode != "split") return peers::SendAll(s, text);
    for (std::size_t i = 0; i < text.size(); i += 3) {
        if (!peers::SendAll(s, text.substr(i, 3))) return false;
        peers::SleepMs(20);
    }
    return true;
}

std::string Answer(const std::string& lines) { return g_mode == "nook" ? lines : lines + "OK\r\n"; }

void Serve(int s) {
    Say(s, "[TS]\r\n");
    std::string pending;
    char buffer[512];
    for (;;) {
        long n = peers::Receive(s, buffer, sizeof(buffer));
        if (n <= 0) break;
        pending.append(buffer, static_cast<std::size_t>(n));
        std::size_t end;
        while ((end = pending.find("\r\n")) != std::string::npos) {
            std::string command = pending.substr(0, end);
            pending.erase(0, end + 2);
            if (command == "frd 9014") {
                Say(s, Answer(""));
            } else if (command == "cl") {
                std::string list =
                    "id\tcodec\tparent\td\tps\tname\tflags\tpassword\ttopic\r\n"
                    "1\t2\t-1\t1\t10\t\"Lobby\"\t0\t0\t\"Welcome\"\r\n"
                    "2\t2\t-1\t2\t10\t\"EDDF Approach\"\t0\t0\t\"\"\r\n"
                    "3\t2\t-1\t3\t10\t\"118.700\"\t0\t0\t\"\"\r\n";
                if (g_mode == "error") {
                    Say(s, "ERROR, not logged in\r\n");
                    continue;
                }
                if (g_mode == "cut") {
                    Say(s, list.substr(0, 60));
                    peers::Close(s);
                    return;
                }
                Say(s, Answer(list));
            } else if (command == "pl") {
                Say(s, Answer("p_id\tc_id\tps\tbs\tpr\tbr\tpl\tping\tlogintime\tidletime\tcprivs\tpprivs\tpflags\tip\tnick\tloginname\r\n"
                              "5\t2\t0\t0\t0\t0\t0\t40\t100\t3\t0\t0\t0\t\"0.0.0.0\"\t\"Pilot One\"\t\"\"\r\n"
                              "6\t3\t0\t0\t0\t0\t0\t40\t100\t3\t0\t0\t0\t\"0.0.0.0\"\t\"Pilot Two\"\t\"\"\r\n"));
            } else {
                Say(s, "ERROR, unknown command\r\n");
            }
        }
    }
    peers::Close(s);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) g_mode = argv[1];
    if (!peers::SocketsStart()) return 1;
    int listener = -1;
    if (argc > 2 && std::strcmp(argv[2], "fixed") == 0) listener = peers::Listen(51234);
    if (listener < 0) listener = peers::Listen(0);
    if (listener < 0) return 1;
    peers::AnnounceListener(listener);
    peers::ServeConnections(listener, Serve);
}
