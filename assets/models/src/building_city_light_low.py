# The city's generic blocks in the light façades, two to eight storeys: one node a storey count
# (`Block2` and so on, see hw_buildings.city_block), scaled to each block by its `Look`.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hw_buildings  # noqa: E402

hw_buildings.city_file("light", (2, 3, 4, 5, 6, 8))
