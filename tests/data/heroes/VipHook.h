#pragma once
// Sets the VIP respawn-time reduction the stat composition reads (0 = none).
void SetVipRespawnReduce(float seconds);
