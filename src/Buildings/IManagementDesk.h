/*
 * Joins the building interface with registration that takes an item factory, adding no members of
 * its own.
 */
#pragma once
#include "Buildings/IBuildingZone.h"
#include "Modules/DesignPatterns/Singletons/IRegisterReference.h"

class IItemFactory;

class IManagementDesk : public virtual IBuildingZone,
                        public Modules::DesignPatterns::Singletons::IRegisterReference<IItemFactory*> {};
