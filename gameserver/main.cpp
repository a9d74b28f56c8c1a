// gatewatch-server: the game server, standalone.
//   gatewatch-server --port P --db FILE|postgresql://... [--host H] [--settings FILE]
//                    [--content DIR] [--threads N] [--admin-key-file FILE] [--log-requests]
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "gameserver/GameServer.h"

namespace {
// A signal handler gets no argument of its own, so it reaches the running server through this
// pointer, which stays null until the server object exists.
gameserver::GameServer* g_server = nullptr;
void OnSignal(int) {
    if (g_server) g_server->Stop();
}

const char* kUsage =
    "usage: gatewatch-server --port P --db FILE|postgresql://URL [options]\n"
    "  --host H              address to listen on (default 127.0.0.1)\n"
    "  --settings FILE       the settings shared with the game (default: the game's assets)\n"
    "  --content DIR         events, gift codes, configuration, season (default: the shipped folder)\n"
    "  --threads N           worker threads (default 64 on SQLite, 16 on PostgreSQL)\n"
    "  --admin-key-file FILE the admin credential (or GATEWATCH_ADMIN_KEY); without one admin calls are refused\n"
    "  --log-requests        log method, path and status of every call\n";
} // namespace

// Parses the options, loads settings and content, opens the storage and then runs the server. The
// exit code tells the cases apart: 2 for a bad command line, 1 for a start that failed, 0 after
// the help text or once Run returns true.
int main(int argc, char** argv) {
    gameserver::UseServerAllocator();
    gameserver::ServerOptions options;
    options.threads = 0; // the store's default (StandaloneWorkers) unless --threads says
    std::string db, settingsPath = gameserver::DefaultSettingsPath(), contentDir = gameserver::DefaultContentDir();
    std::string adminKeyFile;
    bool havePort = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the argument after the current option. It captures i by reference, so reading a
        // value also moves the loop past it; with nothing left it ends the process with code 2 and
        // never returns.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "gatewatch-server: %s needs a value\n%s", a.c_str(), kUsage);
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--port") {
            std::string v = value();
            char* end = nullptr;
            long p = std::strtol(v.c_str(), &end, 10);
            // A non-zero *end means that text was left after the digits, so "8080x" is refused; a
            // number too large for long comes back clamped and fails the range check.
            if (!end || *end || p < 0 || p > 65535) {
                std::fprintf(stderr, "gatewatch-server: bad port %s\n", v.c_str());
                return 2;
            }
            options.port = static_cast<int>(p);
            havePort = true;
        } else if (a == "--db") db = value();
        else if (a == "--host") options.host = value();
        else if (a == "--settings") settingsPath = value();
        else if (a == "--content") contentDir = value();
        else if (a == "--threads") options.threads = std::max(1, std::atoi(value().c_str()));
        else if (a == "--admin-key-file") adminKeyFile = value();
        else if (a == "--log-requests") options.logRequests = true;
        else if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else {
            std::fprintf(stderr, "gatewatch-server: unknown option %s\n%s", a.c_str(), kUsage);
            return 2;
        }
    }
    // A separate flag records the port because 0 passes the range check and cannot also mean that
    // the option is absent.
    if (!havePort || db.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::string error;
    gameserver::ServerSettings settings;
    gameserver::ServerContent content;
    // The content is not loaded when the settings fail, so error describes the first failure.
    if (!settings.Load(settingsPath, error) || !content.Load(contentDir, error)) {
        std::fprintf(stderr, "gatewatch-server: %s\n", error.c_str());
        return 1;
    }
    // Runs after Load so that a key given here replaces the one in settings. The file wins over
    // the environment variable, and only its first line is read.
    if (!adminKeyFile.empty()) {
        std::ifstream in(adminKeyFile);
        std::getline(in, settings.adminKey);
        if (settings.adminKey.empty()) {
            std::fprintf(stderr, "gatewatch-server: the admin key file is empty or unreadable\n");
            return 1;
        }
    } else if (const char* k = std::getenv("GATEWATCH_ADMIN_KEY")) {
        settings.adminKey = k;
    }
    // Must wait until the whole command line is read, since the default depends on db, and must
    // come before the storage opens, which takes the same count.
    if (options.threads <= 0) options.threads = gameserver::StandaloneWorkers(db);
    auto storage = gameserver::OpenStorage(db, error, size_t(options.threads));
    if (!storage) {
        // The error never holds the connection text (it may carry a password).
        std::fprintf(stderr, "gatewatch-server: cannot open the database: %s\n", error.c_str());
        return 1;
    }
    // The options are not moved, because the failure message below still reads the host and port.
    gameserver::GameServer server(std::move(settings), std::move(content), std::move(storage), options);
    // Set before the handlers are installed, so a signal they catch finds the server.
    g_server = &server;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    if (!server.Run()) {
        std::fprintf(stderr, "gatewatch-server: cannot listen on %s:%d\n", options.host.c_str(), options.port);
        return 1;
    }
    return 0;
}
