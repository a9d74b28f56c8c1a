#pragma once
// The version check.
#include "server/http/core/AbstractHttpClient.h"

class DataHttpClient {
public:
    // The position of the running build's identifier in the product list; 0 when it is absent.
    static int ProductIndex();
    void CheckGameVersion(TextCallback callback, bool isShowLoading);
};
