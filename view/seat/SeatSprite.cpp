#include "view/seat/SeatSprite.h"

#include "net/CPMessage.h"

SeatSprite* SeatSprite::createWith(const std::string& seatPicture, const std::string& second,
                                   const std::string& third) {
    auto* seat = new SeatSprite();
    if (!seat->initWith(seatPicture, second, third)) {
        seat->release();
        return nullptr;
    }
    return engine::autoreleased(seat);
}

SeatSprite::~SeatSprite() {
    delete actionCopy_;
}

bool SeatSprite::initWith(const std::string& seatPicture, const std::string& second,
                          const std::string& third) {
    if (!init()) return false;
    seatPicture_ = seatPicture;
    secondPicture_ = second;
    thirdPicture_ = third;
    folded_ = 0;
    allIn_ = 0;
    handPhase_ = NO_HAND;
    actionCopy_ = new CPMessage();
    return true;
}

void SeatSprite::constructUI() {}
void SeatSprite::updateUI() {}
void SeatSprite::clear() {}
void SeatSprite::setEnable(bool) {}
void SeatSprite::setDealer(bool) {}
engine::Vec2 SeatSprite::getHeaderPosition() const {
    return {};
}
engine::Vec2 SeatSprite::getChipPosition() const {
    return {};
}
engine::Vec2 SeatSprite::getDealerPosition() const {
    return {};
}
engine::Vec2 SeatSprite::getInPotChipPosition() const {
    return {};
}
void SeatSprite::seatCallback() {}
void SeatSprite::onHeadImage(unsigned long, const std::string&) {}
void SeatSprite::setHeadImage(const std::string&) {}
void SeatSprite::onAudioStart(unsigned long) {}
void SeatSprite::onAudioEnd(unsigned long) {}
void SeatSprite::startTimer(unsigned int) {}
void SeatSprite::stopTimer() {}
void SeatSprite::updateProgress(float) {}
void SeatSprite::timeOut() {}
int SeatSprite::computerCardType(char) {
    return 0;
}
void SeatSprite::handChipNumRefresh(unsigned long) {}
void SeatSprite::onShorePotChipNumRefresh(unsigned long) {}
void SeatSprite::offShorePotChipNumRefresh(unsigned long) {}
void SeatSprite::animationFinish(engine::Node*) {}
void SeatSprite::onEnterRoom(CPMessage*) {}
void SeatSprite::onOccupy(CPMessage*) {}
void SeatSprite::onCancelOccupy(CPMessage*) {}
void SeatSprite::onSitDown(CPMessage*) {}
void SeatSprite::onStandUp(CPMessage*) {}
void SeatSprite::onQuit(CPMessage*) {}
void SeatSprite::onGameStart(CPMessage*) {}
void SeatSprite::onCheck(CPMessage*) {}
void SeatSprite::onCall(CPMessage*) {}
void SeatSprite::onRaise(CPMessage*) {}
void SeatSprite::onFold(CPMessage*) {}
void SeatSprite::onFlop(CPMessage*) {}
void SeatSprite::onTurn(CPMessage*) {}
void SeatSprite::onRiver(CPMessage*) {}
void SeatSprite::onGameEnd(CPMessage*) {}
void SeatSprite::gameEndDelayDisappear(const PDATA_GAMERESULT&) {}
void SeatSprite::gameEndAniamtionFinish() {}
void SeatSprite::gameEndRefreshChips() {}
void SeatSprite::onTableEnd(CPMessage*) {}
void SeatSprite::onDelay(CPMessage*) {}
void SeatSprite::onEmotion(CPMessage*) {}
void SeatSprite::onProperty(CPMessage*) {}
void SeatSprite::preOperate(int, unsigned long, const PDATA_ACTION&) {}
void SeatSprite::startChipInHandPotAnimation() {}
void SeatSprite::chipInHandPotAnimationFinish(engine::Node*) {}
void SeatSprite::startChipInPotAnimation() {}
