/*
 * Offers reading, writing and liking map comments; each call reports through its callback, and a
 * call that finds no usable client returns without running it.
 */
#pragma once
// Comments and likes of a map.
#include "server/http/core/AbstractHttpClient.h"

class SocialHttpClient {
public:
    void GetComment(int gameMode, int mapId, const std::string& language, int offset, TextCallback callback,
                    bool isShowLoading = false);
    void CreateComment(int gameMode, int mapId, const std::string& language, const std::string& message,
                       TextCallback callback, bool isShowLoading = false);
    void LikeComment(const std::string& commentId, TextCallback callback, bool isShowLoading = false);
};
