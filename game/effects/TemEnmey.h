// The effects test scene's enemy placeholder: it only carries its agent.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/nav/components/NavComponents.h"

class TemEnmey : public engine::Behaviour {
public:
    engine::Ref<engine::NavMeshAgent> agent;

    static void DeclareFields(engine::FieldTable<TemEnmey>& f) { f.Field("agent", &TemEnmey::agent); }
};
