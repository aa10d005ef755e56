// The X11 window behind the layer.
#include "zqhost/backend.h"

namespace zqhost {

std::unique_ptr<Backend> Make_X11_Backend(int, int, std::string &error) {
    error = "no X11 window in this build";
    return nullptr;
}

}  // namespace zqhost
