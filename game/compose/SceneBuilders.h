#pragma once

namespace Vantor {

// Registers the code-built scenes (consent, boot, game) and the level scenes, which are data.
void RegisterScenes();

}  // namespace Vantor
