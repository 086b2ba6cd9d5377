#include "engine/nav/NavCrowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathQueue.h>

#include <algorithm>
#include <chrono>
#include <cfloat>
#include <cmath>
#include <vector>

#include "engine/nav/NavMesh.h"

namespace engine {
namespace {

constexpr float kArriveEpsilon = 0.01f;
// An agent on its final approach that gets no closer than this over kGiveUpTime (others keep
// pushing it off) stops.
constexpr float kProgressStep = 0.01f;
constexpr float kGiveUpTime = 0.5f;
constexpr int kMaxPathPolys = 255;  // crowd corridors hold 256 polygons
constexpr int kMaxStepsPerUpdate = 200;

void ToArray(Vec3 v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

Vec3 FromArray(const float* v) { return {v[0], v[1], v[2]}; }

float HorizontalDistance(const float* a, Vec3 b) {
    float dx = b.x - a[0], dz = b.z - a[2];
    return std::sqrt(dx * dx + dz * dz);
}

void ZeroMotion(dtCrowdAgent& ag) {
    dtVset(ag.vel, 0, 0, 0);
    dtVset(ag.dvel, 0, 0, 0);
    dtVset(ag.nvel, 0, 0, 0);
    ag.desiredSpeed = 0;
}

}  // namespace

NavCrowd::NavCrowd(const NavMesh& mesh, int capacity, float maxAgentRadius)
    : mesh(mesh), capacity(std::max(capacity, 1)), maxAgentRadius(maxAgentRadius) {
    if (mesh.IsBuilt()) crowd = MakeDetourCrowd(this->capacity);
}

std::unique_ptr<dtCrowd> NavCrowd::MakeDetourCrowd(int agentCapacity) const {
    auto c = std::make_unique<dtCrowd>();
    if (!c->init(agentCapacity, maxAgentRadius, mesh.mesh.get())) return nullptr;
    // Fewer velocity samples than Detour's default: plenty for a handful of agents, affordable for hundreds.
    dtObstacleAvoidanceParams avoidance = *c->getObstacleAvoidanceParams(0);
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 2;
    c->setObstacleAvoidanceParams(0, &avoidance);
    return c;
}

// More room, for a level with more agents than the crowd was made for: a new Detour crowd,
// every agent in it switched off and on again (placed where it stands, its walk resumed), in
// the order they were added.
bool NavCrowd::Grow(int newCapacity) {
    std::unique_ptr<dtCrowd> bigger = MakeDetourCrowd(newCapacity);
    if (!bigger) return false;
    std::vector<int> placed;
    for (const auto& [id, a] : agents)
        if (a.CrowdIndex >= 0) placed.push_back(id);
    std::sort(placed.begin(), placed.end());
    for (int id : placed) SetEnabled(id, false);
    crowd = std::move(bigger);
    capacity = newCapacity;
    for (int id : placed) SetEnabled(id, true);
    return true;
}

NavCrowd::~NavCrowd() = default;

NavCrowd::Agent* NavCrowd::Find(int id) {
    return id > 0 && id < static_cast<int>(byId.size()) ? byId[id] : nullptr;
}

const NavCrowd::Agent* NavCrowd::Find(int id) const {
    return id > 0 && id < static_cast<int>(byId.size()) ? byId[id] : nullptr;
}

dtCrowdAgent* NavCrowd::CrowdAgent(const Agent& a) const {
    return a.CrowdIndex >= 0 ? crowd->getEditableAgent(a.CrowdIndex) : nullptr;
}

void NavCrowd::ApplyParams(const Agent& a) const {
    const AgentParams& p = a.Params;
    dtCrowdAgentParams ap{};
    ap.radius = p.Radius;
    ap.height = p.Height;
    ap.maxAcceleration = p.Acceleration;
    ap.maxSpeed = p.Speed;
    ap.collisionQueryRange = std::max(p.Radius, 0.1f) * 12.0f;
    ap.pathOptimizationRange = std::max(p.Radius, 0.1f) * 30.0f;
    ap.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    // Only path followers steer around others. A standing agent must not drift to make room, and
    // avoidance also keeps an agent a radius off the mesh edge, where a destination may lie.
    if (p.AvoidOthers && a.State == Mode::Path) ap.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    ap.separationWeight = 2.0f;
    crowd->updateAgentParameters(a.CrowdIndex, &ap);
}

void NavCrowd::SetMode(Agent& a, Mode mode) const {
    bool steeringChanged = (a.State == Mode::Path) != (mode == Mode::Path);
    a.State = mode;
    if (steeringChanged && a.CrowdIndex >= 0) ApplyParams(a);
}

// Adds the agent to the crowd at the mesh point nearest pos, or off the mesh when there is none.
bool NavCrowd::Place(Agent& a, Vec3 pos) {
    float p[3];
    ToArray(pos, p);
    NavMesh::PolyRef ref = 0;
    bool onMesh = mesh.Snap(p, mesh.SnapDistance(), ref, p);
    if (!onMesh) ToArray(pos, p);
    dtCrowdAgentParams ap{};
    ap.radius = a.Params.Radius;
    ap.height = a.Params.Height;
    int index = crowd->addAgent(p, &ap);
    if (index < 0) return false;
    a.CrowdIndex = index;
    ApplyParams(a);
    dtCrowdAgent* ag = crowd->getEditableAgent(index);
    if (!onMesh) {
        // The crowd searches a wider box than our snap distance; keep the rule in one place.
        ag->state = DT_CROWDAGENT_STATE_INVALID;
        ag->corridor.reset(0, p);
        dtVcopy(ag->npos, p);
    }
    a.Position = FromArray(ag->npos);
    return true;
}

int NavCrowd::AddAgent(Vec3 pos, const AgentParams& params) {
    if (!crowd || (AgentCount() >= capacity && !Grow(capacity * 2))) return -1;
    Agent a;
    a.Params = params;
    if (!Place(a, pos)) return -1;
    a.Destination = a.Requested = a.Position;
    int id = nextId++;
    Agent* stored = &Insert(id, a);
    byId.resize(id + 1, nullptr);
    byId[id] = stored;
    return id;
}

bool NavCrowd::Reserve(int count) {
    if (!crowd) return false;
    return count <= capacity || Grow(count);
}

void NavCrowd::RemoveAgent(int id) {
    Agent* a = Find(id);
    if (!a) return;
    if (a->CrowdIndex >= 0) crowd->removeAgent(a->CrowdIndex);
    byId[id] = nullptr;
    spareNodes.push_back(agents.extract(id));
}

// A guard's agent is switched off and on again whenever it stops and starts chasing: the map node
// of a removed agent is kept for the next one, so that costs no allocation. Inserting a node goes
// the same way as emplacing one, so the stepping order is unchanged.
NavCrowd::Agent& NavCrowd::Insert(int id, const Agent& a) {
    if (spareNodes.empty()) return agents.emplace(id, a).first->second;  // map nodes stay put when it rehashes
    auto node = std::move(spareNodes.back());
    spareNodes.pop_back();
    node.key() = id;
    node.mapped() = a;
    return agents.insert(std::move(node)).position->second;
}

bool NavCrowd::SetDestination(int id, Vec3 target) {
    Agent* a = Find(id);
    if (!a) return false;
    float t[3];
    ToArray(target, t);
    NavMesh::PolyRef ref;
    if (!mesh.Snap(t, mesh.SnapDistance(), ref, t)) return false;
    a->GaveUp = false;
    if (a->CrowdIndex < 0) {
        a->Requested = target;
        a->Destination = FromArray(t);
        a->State = Mode::Path;
        return true;
    }
    // The same order again (a chase target standing still) keeps the walk, and its braking, going;
    // after giving up on a spot it keeps the agent from pressing on again every frame.
    const bool same = (a->Requested - target).SqrLength() < 1e-6f;
    if (same && (a->State != Mode::Idle || a->GaveUp)) return true;
    a->Requested = target;
    return RequestPath(*a, target);
}

// Plans the whole path now and hands it to the crowd, instead of letting the crowd search a few
// nodes per frame: orders repeated every frame would otherwise never get past the first nodes.
bool NavCrowd::RequestPath(Agent& a, Vec3 target) {
    dtCrowdAgent* ag = CrowdAgent(a);
    if (!ag || ag->state != DT_CROWDAGENT_STATE_WALKING) return false;
    float end[3];
    ToArray(target, end);
    NavMesh::PolyRef endRef;
    if (!mesh.Snap(end, mesh.SnapDistance(), endRef, end)) return false;

    dtNavMeshQuery* query = mesh.query.get();
    const dtQueryFilter* filter = crowd->getFilter(0);
    dtPolyRef path[kMaxPathPolys];
    int count = 0;
    dtStatus status = query->findPath(ag->corridor.getFirstPoly(), endRef, ag->npos, end, filter, path, &count,
                                      kMaxPathPolys);
    if (dtStatusFailed(status) || count == 0) return false;
    bool truncated = dtStatusDetail(status, DT_BUFFER_TOO_SMALL);
    if (path[count - 1] != endRef && !truncated) {
        // Unreachable: the walk ends at the reachable point closest to the target.
        endRef = path[count - 1];
        query->closestPointOnPoly(endRef, end, end, nullptr);
    }
    a.Destination = FromArray(end);
    if (HorizontalDistance(ag->npos, a.Destination) <= kArriveEpsilon) {
        Arrive(a);
        return true;
    }
    float corridorEnd[3];
    dtVcopy(corridorEnd, end);
    // A path too long for the corridor walks to its last polygon; the crowd replans from there.
    if (truncated) query->closestPointOnPoly(path[count - 1], end, corridorEnd, nullptr);
    ag->corridor.setCorridor(corridorEnd, path, count);
    ag->boundary.reset();
    ag->partial = false;
    ag->targetRef = endRef;
    dtVcopy(ag->targetPos, end);
    ag->targetState = DT_CROWDAGENT_TARGET_VALID;
    ag->targetPathqRef = DT_PATHQ_INVALID;
    ag->targetReplan = false;
    ag->targetReplanTime = 0;
    ag->ncorners = 0;
    SetMode(a, Mode::Path);
    return true;
}

Vec3 NavCrowd::Destination(int id) const {
    const Agent* a = Find(id);
    return a ? a->Destination : Vec3{};
}

void NavCrowd::SetSpeed(int id, float speed) {
    Agent* a = Find(id);
    if (!a) return;
    a->Params.Speed = std::max(speed, 0.0f);
    if (a->CrowdIndex >= 0) ApplyParams(*a);
}

float NavCrowd::Speed(int id) const {
    const Agent* a = Find(id);
    return a ? a->Params.Speed : 0.0f;
}

Vec3 NavCrowd::Velocity(int id) const {
    const Agent* a = Find(id);
    if (!a || a->State == Mode::Idle || a->CrowdIndex < 0) return {};
    return FromArray(CrowdAgent(*a)->vel);
}

Vec3 NavCrowd::Position(int id) const {
    const Agent* a = Find(id);
    if (!a) return {};
    return a->CrowdIndex >= 0 ? FromArray(CrowdAgent(*a)->npos) : a->Position;
}

float NavCrowd::Yaw(int id) const {
    const Agent* a = Find(id);
    return a ? a->Yaw : 0.0f;
}

void NavCrowd::SetYaw(int id, float yawDeg) {
    if (Agent* a = Find(id)) a->Yaw = yawDeg;
}

void NavCrowd::Halt(Agent& a) const {
    if (dtCrowdAgent* ag = CrowdAgent(a)) {
        ZeroMotion(*ag);
        crowd->resetMoveTarget(a.CrowdIndex);
    }
    a.GaveUp = false;
    SetMode(a, Mode::Idle);
}

// Puts the agent exactly on its destination; the crowd alone would only creep ever closer.
void NavCrowd::Arrive(Agent& a) const {
    if (dtCrowdAgent* ag = CrowdAgent(a)) {
        float dest[3];
        ToArray(a.Destination, dest);
        if (ag->corridor.movePosition(dest, mesh.query.get(), crowd->getFilter(0)))
            dtVcopy(ag->npos, ag->corridor.getPos());
    }
    Halt(a);
}

void NavCrowd::Stop(int id) {
    Agent* a = Find(id);
    if (!a) return;
    Halt(*a);
    a->Destination = a->Requested = Position(id);
}

bool NavCrowd::Warp(int id, Vec3 pos) {
    Agent* a = Find(id);
    if (!a) return false;
    float p[3];
    ToArray(pos, p);
    NavMesh::PolyRef ref;
    if (!mesh.Snap(p, mesh.SnapDistance(), ref, p)) return false;
    Halt(*a);
    if (a->CrowdIndex >= 0) {
        crowd->removeAgent(a->CrowdIndex);
        a->CrowdIndex = -1;
        Place(*a, FromArray(p));  // the freed slot is taken again, so this cannot fail
    } else {
        a->Position = FromArray(p);
    }
    a->Destination = a->Requested = Position(id);
    return true;
}

void NavCrowd::SetEnabled(int id, bool enabled) {
    Agent* a = Find(id);
    if (!a || enabled == (a->CrowdIndex >= 0)) return;
    if (!enabled) {
        a->Position = FromArray(CrowdAgent(*a)->npos);
        crowd->removeAgent(a->CrowdIndex);
        a->CrowdIndex = -1;
        return;
    }
    if (!Place(*a, a->Position)) return;
    // Resume a walk that was ordered or under way when switched off.
    if (a->State != Mode::Idle && !RequestPath(*a, a->Requested)) {
        Halt(*a);
        a->Destination = a->Requested = Position(id);
    }
}

bool NavCrowd::IsEnabled(int id) const {
    const Agent* a = Find(id);
    return a && a->CrowdIndex >= 0;
}

bool NavCrowd::IsOnMesh(int id) const {
    const Agent* a = Find(id);
    if (!a) return false;
    if (a->CrowdIndex < 0) return mesh.IsOnMesh(a->Position);
    return CrowdAgent(*a)->state == DT_CROWDAGENT_STATE_WALKING;
}

bool NavCrowd::GetPose(int id, Pose& pose) const {
    const Agent* a = Find(id);
    if (!a) return false;
    const dtCrowdAgent* ag = CrowdAgent(*a);
    pose.OnMesh = ag ? ag->state == DT_CROWDAGENT_STATE_WALKING : mesh.IsOnMesh(a->Position);
    pose.Position = ag ? FromArray(ag->npos) : a->Position;
    pose.Velocity = ag && a->State != Mode::Idle ? FromArray(ag->vel) : Vec3{};
    pose.Yaw = a->Yaw;
    return true;
}

// Within this distance, with nothing in the way, the agent leaves the crowd's path following
// (which slows down ever more near the end) and brakes onto the destination itself.
float NavCrowd::ApproachRange(const Agent& a) const {
    const AgentParams& p = a.Params;
    float braking = p.Acceleration > 0 ? p.Speed * p.Speed / (2.0f * p.Acceleration) : 0.0f;
    return std::max(2.0f * p.Radius, braking) + p.Speed * kMaxStep;
}

bool NavCrowd::IsStraightTo(const dtCrowdAgent& ag, Vec3 target) const {
    float end[3];
    ToArray(target, end);
    dtRaycastHit hit{};
    dtStatus status = mesh.query->raycast(ag.corridor.getFirstPoly(), ag.npos, end, crowd->getFilter(0), 0, &hit);
    return dtStatusSucceed(status) && hit.t == FLT_MAX;
}

// Another agent standing on the destination, with this one already pressing against it.
bool NavCrowd::IsSpotTaken(const dtCrowdAgent& ag, const Agent& a, float distance) const {
    for (int i = 0; i < ag.nneis; ++i) {
        const dtCrowdAgent* other = crowd->getAgent(ag.neis[i].idx);
        if (!other || other->targetState != DT_CROWDAGENT_TARGET_NONE) continue;
        const float reach = other->params.radius + a.Params.Radius;
        if (HorizontalDistance(other->npos, a.Destination) < reach && distance <= reach + a.Params.Radius)
            return true;
    }
    return false;
}

// Stops short of a destination it cannot take; the spot where it stands becomes the destination.
void NavCrowd::GiveUp(Agent& a) const {
    Halt(a);
    a.Destination = FromArray(CrowdAgent(a)->npos);
    a.GaveUp = true;
}

void NavCrowd::PrepareStep(Agent& a, float dt) {
    dtCrowdAgent* ag = CrowdAgent(a);
    if (!ag || ag->state != DT_CROWDAGENT_STATE_WALKING) return;
    const float distance = HorizontalDistance(ag->npos, a.Destination);
    if (a.State == Mode::Path && ag->targetState == DT_CROWDAGENT_TARGET_FAILED) {
        Halt(a);
        a.Destination = a.Requested = FromArray(ag->npos);
        return;
    }
    if (IsSpotTaken(*ag, a, distance)) {
        GiveUp(a);
        return;
    }
    if (a.State == Mode::Path) {
        if (distance > ApproachRange(a) || !IsStraightTo(*ag, a.Destination)) return;
        SetMode(a, Mode::Approach);
        a.Closest = distance;
        a.StuckTime = 0;
    }
    StepApproach(a, *ag, distance, dt);
}

void NavCrowd::StepApproach(Agent& a, const dtCrowdAgent& ag, float distance, float dt) {
    if (distance > 2.0f * ApproachRange(a)) {  // pushed far off by others: plan again
        if (!RequestPath(a, a.Destination)) Halt(a);
        return;
    }
    if (distance < a.Closest - kProgressStep) {
        a.Closest = distance;
        a.StuckTime = 0;
    } else if ((a.StuckTime += dt) > kGiveUpTime) {
        GiveUp(a);
        return;
    }
    const float brakeSpeed = std::sqrt(2.0f * std::max(a.Params.Acceleration, 0.0f) * distance);
    const float speed = std::min(a.Params.Speed, brakeSpeed);
    if (distance <= std::max(kArriveEpsilon, std::max(speed, dtVlen(ag.vel)) * dt)) {
        Arrive(a);
        return;
    }
    float vel[3] = {(a.Destination.x - ag.npos[0]) / distance * speed, 0.0f,
                    (a.Destination.z - ag.npos[2]) / distance * speed};
    crowd->requestMoveVelocity(a.CrowdIndex, vel);
}

void NavCrowd::FinishStep(Agent& a, float dt) const {
    dtCrowdAgent* ag = CrowdAgent(a);
    if (!ag) return;
    if (a.State == Mode::Idle) ZeroMotion(*ag);
    Turn(a, dt);
}

void NavCrowd::Turn(Agent& a, float dt) const {
    const float* v = CrowdAgent(a)->vel;
    if (v[0] * v[0] + v[2] * v[2] < 1e-6f) return;
    const float maxTurn = a.Params.AngularSpeed * dt;
    const float delta = DeltaAngle(a.Yaw, DirectionToYaw({v[0], 0.0f, v[2]}));
    a.Yaw = a.Yaw + std::clamp(delta, -maxTurn, maxTurn);
    a.Yaw = DeltaAngle(0.0f, a.Yaw);  // keep it in (-180, 180]
}

NavCrowd::Census NavCrowd::TakeCensus() const {
    Census census;
    for (const auto& entry : agents)
        if (const dtCrowdAgent* ag = CrowdAgent(entry.second)) {
            ++census.Placed;
            census.Walking += entry.second.State != Mode::Idle;
            census.Neighbours += ag->nneis;
        }
    return census;
}

void NavCrowd::UpdateDetour(float step) {
    if (!detourClock) {
        crowd->update(step, nullptr);
        return;
    }
    const auto t0 = std::chrono::steady_clock::now();
    crowd->update(step, nullptr);
    *detourClock += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void NavCrowd::Update(float dt) {
    if (!crowd || !(dt > 0)) return;
    const int steps = std::min(static_cast<int>(std::ceil(dt / kMaxStep)), kMaxStepsPerUpdate);
    const float step = std::min(dt / static_cast<float>(steps), kMaxStep);
    for (int i = 0; i < steps; ++i) {
        for (auto& entry : agents)
            if (entry.second.CrowdIndex >= 0 && entry.second.State != Mode::Idle) PrepareStep(entry.second, step);
        UpdateDetour(step);
        for (auto& entry : agents)
            if (entry.second.CrowdIndex >= 0) FinishStep(entry.second, step);
    }
}

}  // namespace engine
