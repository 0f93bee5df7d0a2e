# The names on the places' sign boards, one node per place, each drawn on both faces of the
# standard board (4 m by 1.4 m, 0.15 m thick) about the board's middle. White letters that glow
# a little, so a sign reads at night and in the storm.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hwmodel as hw  # noqa: E402
import hw_world  # noqa: E402

hw.reset()
white = hw.material("Letters", (0.95, 0.95, 0.92), roughness=0.5, emissive=(0.35, 0.35, 0.33))
dark = hw.material("DarkLetters", (0.06, 0.06, 0.07), roughness=0.6)

NAMES = [
    ("Zoo", "ZOO"), ("Hospital", "HOSPITAL"), ("Fuel", "FUEL"), ("CarGarage", "CAR GARAGE"),
    ("Village", "VILLAGE"), ("ArmyCamp", "ARMY CAMP"), ("BuildingSite", "BUILDING SITE"),
    ("Workshop", "WORKSHOP"), ("Docks", "DOCKS"), ("GoodsYard", "GOODS YARD"),
    ("ForkliftBay", "FORKLIFT BAY"), ("Refinery", "REFINERY"), ("RailwayStation", "RAILWAY STATION"),
    ("Port", "PORT"), ("Airport", "AIRPORT"), ("WoodYard", "WOOD YARD"), ("TruckDepot", "TRUCK DEPOT"),
]
for node, text in NAMES:
    hw_world.board_lettering(node, text, white)
# On the yellow boards: dark letters.
hw_world.board_lettering("Quarry", "QUARRY", dark)
hw_world.board_lettering("Containers", "CONTAINERS", dark)
hw.export()
