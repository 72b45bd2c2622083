/*
 * Opens a shared library and keeps the addresses of its named functions in a list parallel to the
 * names, where Funcao looks them up.
 */
#include "tef/engine/tef_biblioteca.h"

#include "tef/engine/tef_erros.h"

#include <QDir>
#include <QFile>
#include <dlfcn.h>

BibliotecaClienteTef::BibliotecaClienteTef(QString nomeArquivo, QStringList nomesFuncoes)
    : nomeArquivo_(std::move(nomeArquivo)), nomes_(std::move(nomesFuncoes)),
      funcoes_(size_t(nomes_.size()), nullptr)
{}

BibliotecaClienteTef::~BibliotecaClienteTef()
{
    Descarregar();
}

void BibliotecaClienteTef::Carregar(const QString& pasta, const QStringList& opcionais)
{
    const QString arquivo = pasta.isEmpty() ? nomeArquivo_ : QDir(pasta).filePath(nomeArquivo_);
    if (!handle_)
        handle_ = dlopen(QFile::encodeName(arquivo).constData(), RTLD_NOW | RTLD_LOCAL);
    // Addresses already found are kept, so a repeated call looks up just the missing ones. If the
    // library did not open, the first name that is not optional throws.
    for (int i = 0; i < nomes_.size(); ++i) {
        if (funcoes_[size_t(i)])
            continue;
        void* f = handle_ ? dlsym(handle_, nomes_.at(i).toLatin1().constData()) : nullptr;
        if (!f && !opcionais.contains(nomes_.at(i)))
            throw EZEDiTEFDErro("Erro ao carregar a função:" + nomes_.at(i) + " de: " + nomeArquivo_);
        funcoes_[size_t(i)] = f;
    }
}

void BibliotecaClienteTef::Descarregar()
{
    if (handle_)
        dlclose(handle_);
    handle_ = nullptr;
    // The addresses point into the closed library and must not outlive it.
    funcoes_.assign(funcoes_.size(), nullptr);
}

void* BibliotecaClienteTef::Funcao(const QString& nome) const
{
    const int i = int(nomes_.indexOf(nome));
    return i < 0 ? nullptr : funcoes_.at(size_t(i));
}
