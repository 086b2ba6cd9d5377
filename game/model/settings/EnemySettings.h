#pragma once
#include <string>

namespace Vantor {

// Tuning of one guard type, read from its file under Settings/Enemies (see docs/LevelDesign.md
// for each field). The numbers are required there, so they have no default here; the fields a
// file may leave out carry the documented default. Templates and sounds are resource names.
struct EnemySettings {
    std::string Name;  // resource path the record was loaded from
    float VisionRange = 0;
    float VisionAngle = 0;
    float DefaultSpeed = 0;
    float FollowingSpeed = 0;
    float FollowingTime = 0;
    std::string BulletTemplate;
    std::string GunFirePS;  // optional: no muzzle flash
    float ReloadTime = 0;
    float Damage = 0;
    float WeaponDistance = 0;
    float ListenDistance = 0;
    std::string ShootSfx;             // optional: a silent gun
    std::string EnemyVisualTemplate;  // optional: no model
    bool HasFrontShield = false;      // optional
};

}  // namespace Vantor
