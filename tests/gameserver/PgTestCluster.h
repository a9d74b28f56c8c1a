#pragma once
// A throwaway PostgreSQL cluster for one test program: initdb into a temporary folder, served on
// a Unix socket in that folder only (no TCP), as a non-root user (the "postgres" system user
// when the tests run as root), stopped and removed when the program ends. Each call of
// NewDatabase gives a fresh, empty database. Where no cluster can run, Available() is false and
// Reason() says why; the tests then skip with that message.
#include <libpq-fe.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace pg_test {

class Cluster {
public:
    static Cluster& Get() {
        static Cluster c;
        return c;
    }
    bool Available() const { return ok_; }
    const std::string& Reason() const { return reason_; }

    // A new database; its libpq connection text, or empty on failure.
    std::string NewDatabase() {
        if (!ok_) return {};
        std::string name = "gw_test_" + std::to_string(++counter_);
        PGconn* c = PQconnectdb(Conninfo("postgres").c_str());
        bool made = c && PQstatus(c) == CONNECTION_OK;
        if (made) {
            PGresult* r = PQexec(c, ("CREATE DATABASE " + name).c_str());
            made = PQresultStatus(r) == PGRES_COMMAND_OK;
            PQclear(r);
        }
        PQfinish(c);
        return made ? Conninfo(name) : std::string();
    }

    ~Cluster() {
        if (!started_) return;
        Run(bin_ + "/pg_ctl -D " + data_ + " -m immediate stop >/dev/null 2>&1");
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

private:
    Cluster() { Start(); }

    std::string Conninfo(const std::string& db) const { return "host=" + dir_ + " port=5432 user=gw dbname=" + db; }

    int Run(const std::string& cmd) const {
        std::string full = asUser_.empty() ? cmd : "runuser -u " + asUser_ + " -- sh -c '" + cmd + "'";
        return std::system(full.c_str());
    }

    void Start() {
        namespace fs = std::filesystem;
        std::error_code ec;
        if (fs::exists("/usr/lib/postgresql", ec))
            for (const auto& v : fs::directory_iterator("/usr/lib/postgresql", ec))
                if (fs::exists(v.path() / "bin" / "initdb")) bin_ = (v.path() / "bin").string();
        if (bin_.empty()) {
            reason_ = "PostgreSQL is not installed (no initdb under /usr/lib/postgresql; scripts/setup installs it)";
            return;
        }
        if (geteuid() == 0) {
            if (!getpwnam("postgres")) {
                reason_ = "running as root and there is no \"postgres\" user to run a cluster as";
                return;
            }
            if (std::system("command -v runuser >/dev/null 2>&1") != 0) {
                reason_ = "running as root and runuser is missing";
                return;
            }
            asUser_ = "postgres";
        }
        char tmpl[] = "/tmp/gw_pg_XXXXXX";
        if (!mkdtemp(tmpl)) {
            reason_ = "cannot make a temporary folder";
            return;
        }
        dir_ = tmpl;
        data_ = dir_ + "/data";
        if (!asUser_.empty()) {
            passwd* pw = getpwnam(asUser_.c_str());
            if (chown(dir_.c_str(), pw->pw_uid, pw->pw_gid) != 0) {
                reason_ = "cannot hand the cluster folder to the postgres user";
                return;
            }
        }
        chmod(dir_.c_str(), 0755);
        if (Run(bin_ + "/initdb -D " + data_ + " -U gw -A trust --no-sync -E UTF8 >" + dir_ + "/initdb.log 2>&1") != 0) {
            reason_ = "initdb failed (see " + dir_ + "/initdb.log)";
            return;
        }
        std::string opts = "-k " + dir_ + " -c listen_addresses= -F -c fsync=off";
        if (Run(bin_ + "/pg_ctl -D " + data_ + " -o \"" + opts + "\" -l " + dir_ + "/server.log -w -t 30 start >/dev/null") != 0) {
            reason_ = "the cluster did not start (see " + dir_ + "/server.log)";
            started_ = true;
            return;
        }
        started_ = true;
        ok_ = true;
    }

    std::string bin_, dir_, data_, asUser_, reason_;
    bool ok_ = false, started_ = false;
    int counter_ = 0;
};

} // namespace pg_test

// Skips the test with the reason when no cluster can run here.
#define GW_REQUIRE_POSTGRES()                                                                  \
    do {                                                                                       \
        if (!pg_test::Cluster::Get().Available())                                              \
            GTEST_SKIP() << "PostgreSQL back end not tested: " << pg_test::Cluster::Get().Reason(); \
    } while (0)
