#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// A card maker's client library loaded in the process: opened from a file (a folder the shop
// sets, or the system's search path) and its functions bound by name, once, in the order the
// gateway lists them. A missing function stops with the gateway's message naming it.
class BibliotecaClienteTef
{
public:
    BibliotecaClienteTef(QString nomeArquivo, QStringList nomesFuncoes);
    ~BibliotecaClienteTef();
    BibliotecaClienteTef(const BibliotecaClienteTef&) = delete;
    BibliotecaClienteTef& operator=(const BibliotecaClienteTef&) = delete;

    // Loads the file from `pasta` (empty: the search path) and binds every function; raises
    // EZEDiTEFDErro "Erro ao carregar a função:<name> de: <file>" for the first one missing.
    // `opcionais` may be missing: their entry stays null.
    void Carregar(const QString& pasta, const QStringList& opcionais = {});
    void Descarregar();
    bool Carregada() const { return handle_ != nullptr; }
    void* Funcao(const QString& nome) const;
    template <typename F> F Funcao(const QString& nome) const { return reinterpret_cast<F>(Funcao(nome)); }

    const QString& NomeArquivo() const { return nomeArquivo_; }
    const QStringList& NomesFuncoes() const { return nomes_; }

private:
    QString nomeArquivo_;
    QStringList nomes_;
    void* handle_ = nullptr;
    std::vector<void*> funcoes_;
};
