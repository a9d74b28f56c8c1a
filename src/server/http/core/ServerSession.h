#pragma once
// The player's session with the game server.
//
// The server never takes a provider's user id as a credential. Signing in sends the account's
// identity (provider and user id, as the login layer stores them in the account record) with
// the account's proof, a secret kept in the protected preference store; the first sign-in of an
// account binds its proof on the server, later ones must show the same one. The server answers
// with a session token, which GameClient then sends with every call.
//
// Without a stored account the device gets a guest account (provider GUEST, a random user id),
// so a new player is online with no set-up.
#include <functional>
#include <string>

class ServerSession {
public:
    static constexpr const char* PROOF_KEY_PREFIX = "server_proof_";

    // The current login's provider and user id (the account record); empty id: nobody.
    static int CurrentProvider();
    static std::string CurrentUserId();
    static bool IsSignedIn() { return !CurrentUserId().empty(); }

    // Stores a guest account in the account record when none is stored.
    static void EnsureGuestAccount();
    // The proof of an account, made and stored on first use.
    static std::string ProofFor(int provider, const std::string& userId);
    // Puts an account's proof on this device (the login layer, moving an account over).
    static void SetProof(int provider, const std::string& userId, const std::string& proof);

    // Signs the current account in; the callback gets true once a session token is held.
    static void SignIn(std::function<void(bool ok, int code)> callback);
    static bool HasSession();
    // Ends the session held now on the server ("player/logout") and forgets it; nothing when none
    // is held. The player signing out or switching account ends the old session this way.
    static void EndSession();
    // Takes a new session, ending the one held before (when it is another).
    static void ReplaceSession(const std::string& token);
    // Runs `then` at once when a session stands, else after signing in (true when it stands).
    static void Ensure(std::function<void(bool ok)> then);
};
