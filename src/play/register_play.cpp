/*
 * Ties the names in the scene data to the classes the factory creates for them, so a behaviour of
 * the play scene can be made from its name alone.
 */
#include "platform/factory.hpp"
#include "play/GamePlayScript.hpp"
#include "play/LevelRoot.hpp"
#include "play/OnComplete.hpp"
#include "play/PassenegrTypeWriterEffect.hpp"
#include "play/ScorePopup.hpp"
#include "play/Statement.hpp"
#include "play/TaxiRideLevel.hpp"
#include "play/TextSound.hpp"
#include "play/TypeWriterEffect.hpp"
#include "play/Workers.hpp"

namespace hw {

// The play scene's behaviours, by the names the scene data uses.
void registerPlayClasses(Factory& f) {
    f.add<GamePlayScript>("GamePlayScript");
    f.add<LevelRoot>("LevelRoot");
    f.add<OnComplete>("OnComplete");
    f.add<TypeWriterEffect>("TypeWriterEffect");
    // The spelling is a key shared with the scene data, so changing it here alone would break the
    // lookup.
    f.add<PassenegrTypeWriterEffect>("PassenegrTypeWriterEffect");
    f.add<Statement>("Statement");
    f.add<TextSound>("TextSound");
    f.add<Workers>("Workers");
    f.add<TaxiRideLevel>("TaxiRideLevel");
    f.add<ScorePopup>("ScorePopup");
    f.add<CoinCounter>("CoinCounter");
}

}  // namespace hw
