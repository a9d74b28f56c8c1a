#pragma once
// The sales events' start-up: their records under the event root, their screens and popups, the
// shop's crystal-sale and special-offer switches, the delivery of their bundles and the new-day
// reset of the two offers' popup flags.
namespace SalesWiring {
void Install();
}
