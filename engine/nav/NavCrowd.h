#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

class dtCrowd;
struct dtCrowdAgent;

namespace engine {

class NavMesh;

struct AgentParams {
    float Radius = 0.4f;
    float Height = 2.0f;
    float Speed = 3.5f;          // top walking speed, units per second
    float Acceleration = 8.0f;   // also how hard an agent brakes before its destination
    float AngularSpeed = 120.0f; // degrees per second at which Yaw turns toward the walk direction
    bool AvoidOthers = true;     // steer around and keep apart from other agents
};

// Steering agents walking a NavMesh (DetourCrowd underneath). Ids stay valid until RemoveAgent and
// are never reused. Calls with an unknown id do nothing and answer zero or false.
class NavCrowd {
public:
    static constexpr int kDefaultCapacity = 256;
    static constexpr float kMaxStep = 0.05f;  // longer updates are split into steps this long

    // The mesh must be built and must outlive the crowd; rebuilding it needs a new crowd.
    explicit NavCrowd(const NavMesh& mesh, int capacity = kDefaultCapacity, float maxAgentRadius = 1.0f);
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    bool IsValid() const { return crowd != nullptr; }
    int Capacity() const { return capacity; }
    int AgentCount() const { return static_cast<int>(agents.size()); }
    bool HasAgent(int id) const { return agents.count(id) != 0; }

    // Placed on the nearest mesh point within the mesh's snap distance; farther away it stands off
    // the mesh (IsOnMesh false) and does not move until warped. A full crowd grows to twice its
    // capacity first; -1 when it cannot.
    int AddAgent(Vec3 pos, const AgentParams& params);
    // Makes room for `count` agents at once (as growing would, agents already in it placed again
    // where they stand and their walks resumed); never shrinks. False when it cannot.
    bool Reserve(int count);
    void RemoveAgent(int id);

    // Walks to the mesh point nearest target. An unreachable target is replaced by the closest
    // reachable point, which Destination then reports. An agent kept off its spot by others (one
    // stands on it, or half a second passes without getting closer) stops where it stands, which
    // becomes its destination; the same order again leaves it there. False when target is not
    // near the mesh or the agent is off it. A switched-off agent keeps the order and walks once
    // switched on.
    bool SetDestination(int id, Vec3 target);
    Vec3 Destination(int id) const;

    void SetSpeed(int id, float speed);
    float Speed(int id) const;
    // Exactly zero unless the agent is on its way.
    Vec3 Velocity(int id) const;
    Vec3 Position(int id) const;
    float Yaw(int id) const;
    void SetYaw(int id, float yawDeg);

    // Halts where it stands; its destination becomes that spot.
    void Stop(int id);
    // Jumps to the mesh point nearest pos and drops any walk. False (nothing changes) when pos is
    // not near the mesh.
    bool Warp(int id, Vec3 pos);
    // A switched-off agent neither moves nor steers nor blocks others.
    void SetEnabled(int id, bool enabled);
    bool IsEnabled(int id) const;
    bool IsOnMesh(int id) const;

    // What a frame reads back of an agent, in one look-up: the same as IsOnMesh, Position,
    // Velocity and Yaw. False (pose untouched) for an unknown id.
    struct Pose {
        bool OnMesh = false;
        Vec3 Position;
        Vec3 Velocity;
        float Yaw = 0.0f;
    };
    bool GetPose(int id, Pose& pose) const;

    // Advances by dt in steps of at most kMaxStep; a single call covers at most 10 s.
    void Update(float dt);

    // For measuring: while set, the wall time spent in Detour's own crowd step (without our
    // steps around it) is added to *seconds.
    void SetDetourClock(double* seconds) { detourClock = seconds; }
    // For measuring, as of the last update: the agents in the crowd, those on their way, and how
    // many others they steer around and keep apart from (at most 6 each), in all.
    struct Census {
        int Placed = 0;
        int Walking = 0;
        int Neighbours = 0;
    };
    Census TakeCensus() const;

private:
    enum class Mode { Idle, Path, Approach };
    struct Agent {
        AgentParams Params;
        int CrowdIndex = -1;  // -1 while switched off
        Vec3 Position;        // kept while switched off
        Vec3 Destination;     // where it will stop (reachable, on the mesh)
        Vec3 Requested;       // what was asked for, to spot repeated orders
        Mode State = Mode::Idle;
        float Yaw = 0.0f;
        float Closest = 0.0f;    // nearest it got during the final approach
        float StuckTime = 0.0f;  // time since it last got closer
        bool GaveUp = false;     // stopped short because its spot stayed taken
    };

    std::unique_ptr<dtCrowd> MakeDetourCrowd(int agentCapacity) const;
    bool Grow(int newCapacity);
    Agent* Find(int id);
    const Agent* Find(int id) const;
    dtCrowdAgent* CrowdAgent(const Agent& a) const;
    bool Place(Agent& a, Vec3 pos);
    void ApplyParams(const Agent& a) const;
    void SetMode(Agent& a, Mode mode) const;
    bool RequestPath(Agent& a, Vec3 target);
    bool IsStraightTo(const dtCrowdAgent& ag, Vec3 target) const;
    void Halt(Agent& a) const;
    void Arrive(Agent& a) const;
    float ApproachRange(const Agent& a) const;
    bool IsSpotTaken(const dtCrowdAgent& ag, const Agent& a, float distance) const;
    void GiveUp(Agent& a) const;
    void PrepareStep(Agent& a, float dt);
    void StepApproach(Agent& a, const dtCrowdAgent& ag, float distance, float dt);
    void FinishStep(Agent& a, float dt) const;
    void UpdateDetour(float step);
    void Turn(Agent& a, float dt) const;
    Agent& Insert(int id, const Agent& a);

    const NavMesh& mesh;
    int capacity;
    float maxAgentRadius;
    int nextId = 1;
    std::unique_ptr<dtCrowd> crowd;
    std::unordered_map<int, Agent> agents;  // its order is the order agents are stepped in
    // agents[id] by id, null once removed: a pointer for every id given in the crowd's life (one
    // level's mesh), as an agent switched off and on again gets a new id.
    std::vector<Agent*> byId;
    std::vector<std::unordered_map<int, Agent>::node_type> spareNodes;  // of removed agents, for reuse
    double* detourClock = nullptr;
};

}  // namespace engine
