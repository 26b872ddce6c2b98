#include "controller/GameController.h"

void GameController::onEnterRoom(CPMessage*) {}
void GameController::onOccupy(CPMessage*) {}
void GameController::onCancelOccupy(CPMessage*) {}
void GameController::onSitDown(CPMessage*) {}
void GameController::onStandUp(CPMessage*) {}
void GameController::onQuit(CPMessage*) {}
void GameController::onTableStart(CPMessage*) {}
void GameController::onGameStart(CPMessage*) {}
void GameController::onFlop(CPMessage*) {}
void GameController::onTurn(CPMessage*) {}
void GameController::onRiver(CPMessage*) {}
void GameController::onCheck(CPMessage*) {}
void GameController::onCall(CPMessage*) {}
void GameController::onRaise(CPMessage*) {}
void GameController::onFold(CPMessage*) {}
void GameController::onGameEnd(CPMessage*) {}
void GameController::onEmotion(CPMessage*) {}
void GameController::onProperty(CPMessage*) {}
void GameController::onDelay(CPMessage*) {}
void GameController::onPreRecord(CPMessage*) {}
void GameController::onCollectRecord(CPMessage*) {}
void GameController::onLiveStatus(CPMessage*) {}
void GameController::onTableEnd(CPMessage*) {}
void GameController::onResetGameStatus(CPMessage*) {}
void GameController::onUpdateBringInTimes(CPMessage*) {}
