#include "engine/core/Reflection.h"
#include "shell/AppConst.h"
#include "shell/HttpRequestManager.h"

namespace vellmark {

// The game's HTTP requests and outbound links, one line each.
void RegisterShellLinkTypes() {
    engine::TypeRegistry& r = engine::TypeRegistry::Instance();
    r.Add<HttpRequestManager>("HttpRequestManager");
    r.Add<AppConst>("AppConst");
}

} // namespace vellmark
