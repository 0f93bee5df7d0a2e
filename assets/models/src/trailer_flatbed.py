# The flatbed semi-trailer every truck hauls (its riders add their own tanks and fences): a
# steel deck on two main beams, side rails with stake pockets, landing legs, a kingpin plate,
# two rear axles under mudguards, lamps and a bumper at the back.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hwmodel as hw  # noqa: E402

hw.reset()
steel = hw.material("Steel", (0.33, 0.35, 0.38), metallic=0.6, roughness=0.45)
deck_mat = hw.material("Deck", (0.42, 0.3, 0.2), roughness=0.8)
frame = hw.material("Frame", (0.08, 0.08, 0.09), metallic=0.3, roughness=0.6)
black = hw.material("Trim", (0.02, 0.02, 0.02), roughness=0.7)
rim = hw.material("Rim", (0.75, 0.76, 0.78), metallic=0.9, roughness=0.3)
tail = hw.material("TailLamp", (0.6, 0.02, 0.02), roughness=0.2, emissive=(0.9, 0.05, 0.03))
amber = hw.material("MarkerLamp", (0.9, 0.45, 0.05), roughness=0.2, emissive=(1.0, 0.5, 0.05))
reflector = hw.material("Reflector", (0.9, 0.9, 0.88), metallic=0.2, roughness=0.3)

wheels = [(-1.1, 0.5, -3.5, 0.5), (1.1, 0.5, -3.5, 0.5), (-1.1, 0.5, -4.7, 0.5), (1.1, 0.5, -4.7, 0.5)]
front, rear = 6.0, -6.0
root = hw.empty("Trailer", (0, 0, 0))
body = hw.Part("Body")
# The deck: planks on a steel edge, its top at 1.525 m where the loads stand.
body.box((0, 1.47, 0), (2.36, 0.11, front - rear - 0.1), deck_mat)
for x in (-1.215, 1.215):
    body.box((x, 1.38, 0), (0.07, 0.29, front - rear), steel)
body.box((0, 1.38, front - 0.03), (2.5, 0.29, 0.07), steel)
body.box((0, 1.38, rear + 0.03), (2.5, 0.29, 0.07), steel)
# Stake pockets and amber side markers along each rail.
for i in range(9):
    z = rear + 0.8 + i * (front - rear - 1.6) / 8
    for x in (-1.26, 1.26):
        body.box((x, 1.4, z), (0.04, 0.16, 0.12), frame)
        if i % 4 == 0:
            body.box((x * 1.005, 1.31, z + 0.25), (0.03, 0.06, 0.1), amber)
# Two main beams under the deck, deeper in the middle, and cross members.
for x in (-0.5, 0.5):
    body.hull([(front - 0.2, 1.33), (front - 0.2, 1.1), (3.0, 0.95), (-2.6, 0.95), (rear + 0.3, 1.15),
               (rear + 0.3, 1.33)], x - 0.07, x + 0.07, frame)
for z in (4.5, 2.5, 0.5, -1.5, -3.0, -5.2):
    body.box((0, 1.25, z), (2.3, 0.12, 0.1), frame)
# The kingpin plate and pin, at the hitch the trucks take (trailer space 0, 1.2, 4.2).
body.box((0, 1.18, 4.6), (1.4, 0.08, 1.6), steel)
body.cylinder((0, 1.06, 5.2), "y", 0.06, 0.18, steel, 10)
# Landing legs with their crank and feet.
for x in (-0.75, 0.75):
    body.box((x, 0.72, 3.8), (0.14, 0.95, 0.14), steel, bevel=0.02)
    body.box((x, 0.22, 3.8), (0.32, 0.06, 0.32), frame)
body.box((0, 0.95, 3.8), (1.5, 0.08, 0.08), frame)
body.cylinder((1.05, 0.95, 3.8), "x", 0.05, 0.3, steel, 8)
# Rear axles: springs, mudguards, and the bumper with its lamps.
for x, y, z, r in wheels:
    s = 1 if x > 0 else -1
    body.box((s * 0.75, 0.95, z), (0.12, 0.16, 1.0), frame)
body.hull(hw.arch(-4.1, 0.5, 0.62, 0.7), -1.38, -0.82, black)
body.hull(hw.arch(-4.1, 0.5, 0.62, 0.7), 0.82, 1.38, black)
body.box((0, 1.0, -4.1), (2.44, 0.04, 2.45), black)
body.box((0, 0.62, rear + 0.1), (2.3, 0.14, 0.12), steel, bevel=0.02)
for x in (-0.8, 0.8):
    body.box((x, 0.62, rear + 0.15), (0.05, 0.6, 0.08), steel)
for x in (-1.0, 1.0):
    body.box((x, 1.15, rear - 0.02), (0.3, 0.12, 0.05), tail)
    body.box((x * 0.6, 1.15, rear - 0.02), (0.12, 0.1, 0.04), reflector)
body.finish((0, 0, 0), root)

wheel = hw.wheel_mesh("WheelMesh", 0.5, 0.32, rim).finish((0, 0, 0))
hw.bpy.data.objects.remove(wheel)
mesh = hw.bpy.data.meshes["WheelMesh"]
for name, (x, y, z, r) in zip(hw.wheel_names(wheels), wheels):
    obj = hw.bpy.data.objects.new(name, mesh)
    hw.bpy.context.scene.collection.objects.link(obj)
    hw.place(obj, (x, y, z), root)
    if x < 0:
        obj.rotation_euler = (0, 0, hw.math.pi)
hw.empty("Hitch", (0, 1.2, 4.2), root)
hw.empty("TailLightPointL", (-1.0, 1.15, rear - 0.06), root)
hw.empty("TailLightPointR", (1.0, 1.15, rear - 0.06), root)
hw.export()
