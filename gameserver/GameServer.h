#pragma once
// The game server: the HTTP API the game speaks, over one store.
//
// Routes (all relative to the base address, which ends with "/"):
//   region, version/check, config/get                       open to everyone
//   player/login, account/register, account/login          client key; issues a session token
//   player/logout                                           client key and the session it ends
//   achievement/*, analytics/log                            client key and a valid session
//   player/update-info, event/get, social/*, tournament/*   client key and a valid session
//   data/feature/check                                      client key
//   giftcode/claim                                          gift-code client key and a valid session
//   data/save, data/load, data/exception/log                backup key and a valid session
//   giftcode/admin/search                                   the admin credential only
// A call without a valid session gets 401; a session whose player differs from the identity in
// the call's headers or fields gets 403. Bodies are size-limited; the backup body is checked
// (it must expand to a JSON object) before it is stored.
// Each area registers its routes in a file of its own under gameserver/routes/ (Routes.h lists
// them); the checks, limits and reply helpers they share are in routes/RouteSupport.h.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "gameserver/ServerSettings.h"
#include "gameserver/Storage.h"

namespace gameserver {

struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 0;        // 0: any free port
    int threads = 8;     // worker threads (busy only while a request is read, handled or answered)
    bool logRequests = false;
    // Where log lines go (stderr when unset). Lines hold method, path and status only.
    std::function<void(std::string_view)> log;
    // The server's clock in seconds (the system clock when unset); tests move it.
    std::function<int64_t()> clock;
};

// The standalone server's workers on the store `db` names. Idle workers wait in the poll set
// and cost nothing. On PostgreSQL a call's session look-up holds no worker (the call waits off
// the workers for its answer), so a few workers, about one a core, stay busy instead of each
// waking for every call; a call that writes still holds its worker for the round trip, as it
// holds one of the store's connections, which are no more than the workers. On SQLite a worker
// never waits for another process, and each holds a connection of its own.
int StandaloneWorkers(const std::string& db);

// The standalone server's allocator: a block of 128 KB or more (a request's or a reply's bytes,
// a backup being checked) is mapped on its own and given back as soon as it is freed. Left to
// itself the allocator raises that bound as large blocks come and go, and then keeps the large
// blocks freed in each worker's arena: a server that had taken 64 of the largest backups at once
// went on holding several hundred MB it no longer used, past the budgets its settings name. It
// changes the whole process (the game's embedded server leaves it alone); before any thread.
void UseServerAllocator();

class GameServer {
public:
    GameServer(ServerSettings settings, ServerContent content, std::unique_ptr<IStorage> storage, ServerOptions options = {});
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Binds and starts serving on a thread of its own; false when the address cannot be bound.
    bool Start();
    // Serves on the calling thread until Stop (standalone).
    bool Run();
    void Stop();
    int Port() const;
    // "http://host:port/".
    std::string BaseUrl() const;
    IStorage& Storage();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The server inside the game: SQLite in <dataDir>/gameserver.sqlite, settings from the game's
// assets, content from the shipped content folder, on a free loopback port. Returns the base
// address, or empty text when it could not start (the game then runs offline). Idempotent.
std::string StartEmbedded(const std::string& dataDir, const std::string& assetsDir = {});
void StopEmbedded();

// The shipped content folder and the shared settings file of this build.
std::string DefaultContentDir();
std::string DefaultSettingsPath(const std::string& assetsDir = {});

} // namespace gameserver
