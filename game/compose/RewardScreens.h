#pragma once

namespace engine {
class Node;
class Scene;
}

namespace Vantor {

class ChestController;
class EndGameScreen;
class KeysPanelController;
class RestartController;
class Tutorial;
class WinScreen;

// The panels of a level's end and of the end of the levels, laid out for a portrait phone.
// Each is built under `parent`; the game display owns the first four.
KeysPanelController* BuildKeysPanel(engine::Node* parent);
ChestController* BuildChestRoom(engine::Node* parent);
WinScreen* BuildWinScreen(engine::Node* parent, ChestController* chest);
RestartController* BuildRevivePanel(engine::Node* parent);
EndGameScreen* BuildEndGame(engine::Node* parent);
// The first level's pointer at a guard: a world marker and the component that places it.
Tutorial* BuildTutorial(engine::Scene& scene, engine::Node* gameUi);

}  // namespace Vantor
