#pragma once
// The game server's routes by area. Each area registers its own routes on the server; the
// checks and helpers they share are in RouteSupport.h.
#include <httplib.h>

#include "gameserver/routes/RouteSupport.h"

namespace gameserver::routes {

// player/login, player/logout, account/register, account/login, player/update-info.
void RegisterAccountRoutes(httplib::Server& http, ServerContext& ctx);
// achievement/list, achievement/report, achievement/increment.
void RegisterAchievementRoutes(httplib::Server& http, ServerContext& ctx);
// data/save, data/load, data/exception/log.
void RegisterSaveRoutes(httplib::Server& http, ServerContext& ctx);
// region, config/get, version/check, event/get, data/feature/check.
void RegisterEventRoutes(httplib::Server& http, ServerContext& ctx);
// social/get-comment, social/create-comment, social/like-comment, giftcode/claim.
void RegisterSocialRoutes(httplib::Server& http, ServerContext& ctx);
// tournament/get-config, tournament/buy-energy, tournament/get-player-data, tournament/set-vip,
// and the two below.
void RegisterTournamentRoutes(httplib::Server& http, ServerContext& ctx);
// tournament/start, tournament/update-ranking.
void RegisterTournamentPlayRoutes(httplib::Server& http, ServerContext& ctx);
// tournament/get-unclaimed-ranking, tournament/get-ranking, tournament/claim-reward.
void RegisterTournamentRankingRoutes(httplib::Server& http, ServerContext& ctx);
// analytics/log.
void RegisterAnalyticsRoutes(httplib::Server& http, ServerContext& ctx);
// store/sandbox/purchase, store/sandbox/receipt, store/sandbox/delivered (the sandbox store).
void RegisterStoreRoutes(httplib::Server& http, ServerContext& ctx);
// giftcode/admin/search.
void RegisterAdminRoutes(httplib::Server& http, ServerContext& ctx);

} // namespace gameserver::routes
