#include "fiscal/dfe/ini_file.h"

#include <QFile>
#include <QSaveFile>

bool IniFile::Carregar()
{
    QFile f(arquivo_);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    CarregarTexto(QString::fromUtf8(f.readAll()));
    return true;
}

bool IniFile::Salvar() const
{
    QSaveFile f(arquivo_);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(Texto().toUtf8());
    return f.commit();
}

void IniFile::CarregarTexto(const QString& texto)
{
    CarregarLinhas(texto.split(QLatin1Char('\n')));
}

void IniFile::CarregarLinhas(const QStringList& linhas)
{
    secoes_.clear();
    Secao* atual = nullptr;
    for (QString linha : linhas) {
        linha = linha.trimmed();
        if (linha.isEmpty() || linha.startsWith(QLatin1Char(';')))
            continue;
        if (linha.startsWith(QLatin1Char('[')) && linha.endsWith(QLatin1Char(']'))) {
            atual = &criar(linha.mid(1, linha.size() - 2).trimmed());
            continue;
        }
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        if (!atual || igual <= 0)
            continue;
        atual->valores.emplace_back(linha.left(igual).trimmed(), linha.mid(igual + 1));
    }
}

QString IniFile::Texto() const
{
    QString t;
    for (const Secao& s : secoes_) {
        t += QLatin1Char('[') + s.nome + QStringLiteral("]\n");
        for (const auto& [k, v] : s.valores)
            t += k + QLatin1Char('=') + v + QLatin1Char('\n');
        t += QLatin1Char('\n');
    }
    return t;
}

const IniFile::Secao* IniFile::achar(const QString& secao) const
{
    for (const Secao& s : secoes_)
        if (s.nome.compare(secao, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

IniFile::Secao& IniFile::criar(const QString& secao)
{
    for (Secao& s : secoes_)
        if (s.nome.compare(secao, Qt::CaseInsensitive) == 0)
            return s;
    secoes_.push_back({secao, {}});
    return secoes_.back();
}

bool IniFile::SecaoExiste(const QString& secao) const
{
    return achar(secao) != nullptr;
}

QStringList IniFile::Chaves(const QString& secao) const
{
    QStringList r;
    if (const Secao* s = achar(secao))
        for (const auto& kv : s->valores)
            r << kv.first;
    return r;
}

bool IniFile::ChaveExiste(const QString& secao, const QString& chave) const
{
    if (const Secao* s = achar(secao))
        for (const auto& kv : s->valores)
            if (kv.first.compare(chave, Qt::CaseInsensitive) == 0)
                return true;
    return false;
}

QString IniFile::LerTexto(const QString& secao, const QString& chave, const QString& padrao) const
{
    if (const Secao* s = achar(secao))
        for (const auto& kv : s->valores)
            if (kv.first.compare(chave, Qt::CaseInsensitive) == 0)
                return kv.second;
    return padrao;
}

int IniFile::LerInteiro(const QString& secao, const QString& chave, int padrao) const
{
    bool ok = false;
    const int v = LerTexto(secao, chave).trimmed().toInt(&ok);
    return ok ? v : padrao;
}

bool IniFile::LerLogico(const QString& secao, const QString& chave, bool padrao) const
{
    // Read as the Windows profile reads a Boolean: the value as an integer, true when it is not
    // zero ("2" and "-1" are true as well as "1"); a value that is not an integer keeps the
    // default. "true" and "false" are also understood, for files edited by hand.
    const QString v = LerTexto(secao, chave).trimmed();
    if (v.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (v.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const int numero = v.toInt(&ok);
    return ok ? numero != 0 : padrao;
}

void IniFile::GravarTexto(const QString& secao, const QString& chave, const QString& valor)
{
    Secao& s = criar(secao);
    for (auto& kv : s.valores)
        if (kv.first.compare(chave, Qt::CaseInsensitive) == 0) {
            kv.second = valor;
            return;
        }
    s.valores.emplace_back(chave, valor);
}

void IniFile::GravarInteiro(const QString& secao, const QString& chave, int valor)
{
    GravarTexto(secao, chave, QString::number(valor));
}

void IniFile::GravarLogico(const QString& secao, const QString& chave, bool valor)
{
    GravarTexto(secao, chave, valor ? QStringLiteral("1") : QStringLiteral("0"));
}
