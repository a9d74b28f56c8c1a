/*
 * Opens web links through a replaceable handler or xdg-open, answers for game accounts that do not
 * exist here, and forwards attribution data to a named scene object. A link passes IsOpenable
 * before either opener sees it. The account calls run their callbacks before returning.
 */
#include "engine/platform/SocialPlatform.h"

#include <spawn.h>
#include <sys/wait.h>

#include <mutex>

#include "engine/core/Console.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

extern char** environ;

namespace engine::platform {
namespace {
std::mutex g_mutex;
UrlOpener::Handler g_handler;

bool XdgOpen(const std::string& url) {
    // Passed as one argument to the program itself: no shell sees the address.
    std::string program = "xdg-open";
    std::vector<char*> argv = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // posix_spawnp searches PATH and returns an error number directly, so anything but 0 means no
    // child was started.
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ) != 0) return false;
    // xdg-open hands the address over and ends; its exit is reaped here.
    int status = 0;
    // Waits for the child to end, which holds up the caller but leaves no zombie process.
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
} // namespace

bool UrlOpener::IsOpenable(const std::string& url) {
    auto starts = [&](const char* p) { return url.rfind(p, 0) == 0; };
    if (!starts("https://") && !starts("http://")) return false;
    // Unsigned, so that UTF-8 bytes from 0x80 up are not taken for control characters; spaces,
    // controls and DEL are refused.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

bool UrlOpener::Open(const std::string& url) {
    if (!IsOpenable(url)) {
        Console::Warning("[Links] Not an http(s) address; nothing opened");
        return false;
    }
    Handler h;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        // Copied under the lock and called outside it, so a handler may itself call SetHandler
        // without deadlocking.
        h = g_handler;
    }
    bool ok = h ? h(url) : XdgOpen(url);
    if (!ok) Console::Warning("[Links] The desktop's URL opener could not open the link");
    return ok;
}

void UrlOpener::SetHandler(Handler handler) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_handler = std::move(handler);
}

void UnavailableGameAccount::Authenticate(std::function<void(bool)> callback) {
    Console::Info("[Login] " + name_ + " is not available on this platform");
    if (callback) callback(false);
}
void UnavailableGameAccount::LoadAchievements(std::function<void(std::vector<PlatformAchievement>)> callback) {
    if (callback) callback({});
}
void UnavailableGameAccount::ReportProgress(const std::string&, double, std::function<void(bool)> callback) {
    if (callback) callback(false);
}
void UnavailableGameAccount::IncrementAchievement(const std::string&, int, std::function<void(bool)> callback) {
    if (callback) callback(false);
}

void IAttributionSdk::Deliver(const std::string& handler, const std::string& data) const {
    Runtime* rt = Runtime::Current();
    Object* target = rt && !callbackObject_.empty() ? rt->FindObjectByName(callbackObject_) : nullptr;
    // The data travels as a std::any holding a std::string, and a result of 0 is treated as nobody
    // having taken the message.
    if (!target || target->SendMessage(handler, std::any(data)) == 0)
        Console::Warning("[Attribution] No callback object \"" + callbackObject_ + "\" takes " + handler);
}

} // namespace engine::platform
