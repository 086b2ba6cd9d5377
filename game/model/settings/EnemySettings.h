#pragma once
#include <string>

namespace Vantor {

// Tuning of one guard type. Templates and sounds are resource names under assets/.
struct EnemySettings {
    std::string Name;  // resource path the record was loaded from
    float VisionRange = 8.0f;
    float VisionAngle = 45.0f;
    float DefaultSpeed = 1.5f;
    float FollowingSpeed = 3.5f;
    float FollowingTime = 5.0f;
    std::string BulletTemplate;
    std::string GunFirePS;
    float ReloadTime = 0.6f;
    float Damage = 25.0f;
    float WeaponDistance = 6.0f;
    float ListenDistance = 8.0f;
    std::string ShootSfx;
    std::string EnemyVisualTemplate;
    bool HasFrontShield = false;
};

}  // namespace Vantor
