#pragma once

class TFormUDP;

// The pop-up menus of the band activity window's tables and lists, built
// each time they open so their captions name the selected call or grid.
namespace activitypopups {
void install(TFormUDP &window);
}
