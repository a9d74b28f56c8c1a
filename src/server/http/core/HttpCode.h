#pragma once
// The status codes the game tells apart, and the error body of the game server.
#include <optional>
#include <string_view>

enum class HttpCode : int {
    SUCCESS = 200,
    BAD_REQUEST = 400,
    FORBIDDEN = 403,
    NOT_FOUND = 404,
    REQUEST_TIMEOUT = 408,
    NOT_CONNECT_INTERNET = 455,
    INTERNAL_SERVER_ERROR = 500,
    SERVER_ERROR_NORMAL = 504,
};

// {"code": n}: the result code of an error reply.
struct ServerErrorResponseModel {
    static constexpr std::string_view CODE_KEY = "code";
    int code = 0;
    // Nothing when the body is no JSON object with an integer "code".
    static std::optional<ServerErrorResponseModel> Parse(std::string_view body);
};
