#pragma once
// What the server and account layer provides to the floors below it, installed once at start-up
// before the first scene loads: to the player state the cloud backup, the account, the
// achievements, the analytics events and the VIP level sent to the server; to the foundation the
// region call of the clock, the exception reports, the button analytics, the Facebook start and
// the VIP-change reports of the root scene. Each call finds the service that lives on the first
// scene's kept objects (the game client, the social manager, the analytics) and does nothing
// while that is not there.
class ServerWiring {
public:
    static void Install();
};
