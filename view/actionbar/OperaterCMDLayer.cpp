#include "view/actionbar/OperaterCMDLayer.h"

void OperaterCMDLayer::constructUI() {}
void OperaterCMDLayer::setEnable(bool) {}
void OperaterCMDLayer::clear() {}
void OperaterCMDLayer::onEnterRoom(CPMessage*) {}
void OperaterCMDLayer::onSitDown(CPMessage*) {}
void OperaterCMDLayer::onStandUp(CPMessage*) {}
void OperaterCMDLayer::onQuit(CPMessage*) {}
void OperaterCMDLayer::onTableEnd(CPMessage*) {}
void OperaterCMDLayer::onGameStart(CPMessage*) {}
void OperaterCMDLayer::onFlop(CPMessage*) {}
void OperaterCMDLayer::onTurn(CPMessage*) {}
void OperaterCMDLayer::onRiver(CPMessage*) {}
void OperaterCMDLayer::onCheck(CPMessage*) {}
void OperaterCMDLayer::onCall(CPMessage*) {}
void OperaterCMDLayer::onRaise(CPMessage*) {}
void OperaterCMDLayer::onFold(CPMessage*) {}
void OperaterCMDLayer::onDelay(CPMessage*) {}
void OperaterCMDLayer::onGameEnd(CPMessage*) {}
