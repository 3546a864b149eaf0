#pragma once

// Registers the component types of the publisher services (the bridge), so that a scene can
// hold the bridge from the start; after
// the game module's types (RegisterGameComponents).
void RegisterPublisherComponents();
