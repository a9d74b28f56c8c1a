/*
 * Stages the given records in the store one by one, then commits once if at least one of them was
 * written.
 */
#include "state/framework/SaveAtOnce.h"

#include "engine/prefs/PlayerPrefs.h"
#include "state/framework/IData.h"

bool SaveRecordsAtOnce(std::initializer_list<IData*> records) {
    bool wrote = false;
    for (IData* r : records) {
        if (!r) continue;
        r->ReleaseUnreadableText();
        // WriteToStore() stands left of the ||, so it still runs after an earlier record has set
        // wrote.
        wrote = r->WriteToStore() || wrote;
    }
    if (wrote) engine::PlayerPrefs::Save();
    return wrote;
}
