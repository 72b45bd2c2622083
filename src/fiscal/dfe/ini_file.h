#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// A plain INI file: sections of key=value lines, names compared without regard to case, lines
// beginning with ";" ignored. Text is UTF-8.
class IniFile
{
public:
    explicit IniFile(const QString& arquivo = {}) : arquivo_(arquivo) {}

    const QString& Arquivo() const { return arquivo_; }
    void setArquivo(const QString& arquivo) { arquivo_ = arquivo; }
    bool Carregar();
    bool Salvar() const;
    void CarregarTexto(const QString& texto);
    void CarregarLinhas(const QStringList& linhas);
    QString Texto() const;

    bool SecaoExiste(const QString& secao) const;
    QStringList Chaves(const QString& secao) const;
    bool ChaveExiste(const QString& secao, const QString& chave) const;
    QString LerTexto(const QString& secao, const QString& chave, const QString& padrao = {}) const;
    int LerInteiro(const QString& secao, const QString& chave, int padrao) const;
    bool LerLogico(const QString& secao, const QString& chave, bool padrao) const;
    void GravarTexto(const QString& secao, const QString& chave, const QString& valor);
    void GravarInteiro(const QString& secao, const QString& chave, int valor);
    void GravarLogico(const QString& secao, const QString& chave, bool valor);

private:
    struct Secao
    {
        QString nome;
        std::vector<std::pair<QString, QString>> valores;
    };
    const Secao* achar(const QString& secao) const;
    Secao& criar(const QString& secao);

    QString arquivo_;
    std::vector<Secao> secoes_;
};
