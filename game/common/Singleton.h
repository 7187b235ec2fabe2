// Single-instance base for services that live for the whole process: Singleton<T>::Ptr()
// creates the one T on first use and returns it ever after. Main thread only; never destroyed.
#pragma once

template <class T>
class Singleton {
public:
    virtual ~Singleton() = default;

    static T* Ptr() {
        if (pData == nullptr) pData = new T();
        return pData;
    }
    // Tests only: forgets the instance, so that the next Ptr() makes a new one as a new launch
    // would.
    static void destroyForTests() {
        delete pData;
        pData = nullptr;
    }

protected:
    Singleton() = default;

private:
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    static inline T* pData = nullptr;
};
