#include "app/framework/resources/DestroyAfterTime.h"

#include "app/framework/resources/SpawnPoolManager.h"

void DestroyAfterTime::Start() {
    StartCoroutine(DestroyAfterSeconds(engine::Handle<DestroyAfterTime>(this)));
}

void DestroyAfterTime::DestroyOrDespawn() {
    if (dontAttemptToDespawn) {
        engine::Object::Destroy(gameObject());
        return;
    }
    if (SpawnPoolManager* pools = SpawnPoolManager::Instance())
        pools->Despawn(gameObject());
    else
        engine::Object::Destroy(gameObject());  // no pools at all: the object has nowhere to go back to
}

engine::Routine DestroyAfterTime::DestroyAfterSeconds(engine::Handle<DestroyAfterTime> timer) {
    if (!timer)
        co_return;
    co_await engine::WaitForSeconds{timer->TimeBeforeDestroy};
    if (!timer)
        co_return;
    timer->DestroyOrDespawn();
    // Without a visibility test, a further attempt is made only while the object is still out and active.
    while (timer && timer->onlyDestroyIfOffCamera && timer->gameObject()->activeInHierarchy() &&
           !timer->IsDestroyPending() && !timer->gameObject()->IsDestroyPending()) {
        co_await engine::WaitForSeconds{TimeToWaitForNextOffCameraSpawnAttempt};
        if (timer)
            timer->DestroyOrDespawn();
    }
}
