#pragma once

// Registers the component types of the publisher services: the bridge and the services beside
// it, the house cards, the rating dialog and the rewarded-advertisement button; after the game
// module's types (RegisterGameComponents).
void RegisterPublisherComponents();
