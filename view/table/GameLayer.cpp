#include "view/table/GameLayer.h"

void GameLayer::constructUI() {}
void GameLayer::clear() {}
void GameLayer::redistributeSeat(int) {}
void GameLayer::startSeatRedistributeAnimation(int, bool) {}
void GameLayer::startTableCountDown() {}
void GameLayer::preOperate(int, unsigned long, const PDATA_ACTION&) {}
void GameLayer::onEnterRoom(CPMessage*) {}
void GameLayer::onOccupy(CPMessage*) {}
void GameLayer::onCancelOccupy(CPMessage*) {}
void GameLayer::onSitDown(CPMessage*) {}
void GameLayer::onStandUp(CPMessage*) {}
void GameLayer::onQuit(CPMessage*) {}
void GameLayer::onTableStart(CPMessage*) {}
void GameLayer::onTableEnd(CPMessage*) {}
void GameLayer::onResetGameStatus(CPMessage*) {}
void GameLayer::onGameStart(CPMessage*) {}
void GameLayer::onFlop(CPMessage*) {}
void GameLayer::onTurn(CPMessage*) {}
void GameLayer::onRiver(CPMessage*) {}
void GameLayer::onCheck(CPMessage*) {}
void GameLayer::onCall(CPMessage*) {}
void GameLayer::onRaise(CPMessage*) {}
void GameLayer::onFold(CPMessage*) {}
void GameLayer::onGameEnd(CPMessage*) {}
void GameLayer::onEmotion(CPMessage*) {}
void GameLayer::onProperty(CPMessage*) {}
void GameLayer::onDelay(CPMessage*) {}
void GameLayer::onAudioStart(unsigned long, const std::string&) {}
void GameLayer::onAudioEnd(unsigned long) {}
void GameLayer::onHeadImage(unsigned long, const std::string&) {}
