#include "tef/engine/tef_arquivo.h"

#include "core/business/dinheiro.h"

#include "tef/engine/tef_erros.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <fcntl.h>
#include <unistd.h>

namespace {

QString SoDigitos(const QString& texto)
{
    QString digitos;
    for (const QChar c : texto)
        if (c.isDigit())
            digitos += c;
    return digitos;
}

int ParteNumerica(const QString& texto, int inicio, int tamanho)
{
    bool ok = false;
    const int n = texto.mid(inicio, tamanho).toInt(&ok);
    return ok ? n : -1;
}

bool MenorSemCaixa(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

} // namespace

QString TZEDiTEFInformacao::DeInteiro(qint64 valor)
{
    return valor == 0 ? QString() : QString::number(valor);
}

QString TZEDiTEFInformacao::DeValor(double valor)
{
    // Half up, as the gateways' own programs round the cents.
    const qint64 centavos = Dinheiro::deDouble(valor).centavos();
    if (centavos == 0)
        return {};
    return QString::number(centavos).rightJustified(3, '0');
}

QString TZEDiTEFInformacao::DeData(const QDate& data)
{
    return data.isValid() ? data.toString("ddMMyyyy") : QString();
}

QString TZEDiTEFInformacao::DeHora(const QTime& hora)
{
    return !hora.isValid() || hora == QTime(0, 0) ? QString() : hora.toString("HHmmss");
}

qint64 TZEDiTEFInformacao::AsInteger() const
{
    bool ok = false;
    const qint64 n = AsString.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

double TZEDiTEFInformacao::AsFloat() const
{
    QString texto = AsString.trimmed();
    texto.remove(',').remove('.');
    bool ok = false;
    const double n = texto.toDouble(&ok);
    // The conversion also takes "nan" and "inf", which no amount is.
    return ok && std::isfinite(n) ? n / 100.0 : 0.0;
}

QDate TZEDiTEFInformacao::AsDate() const
{
    QString d = SoDigitos(AsString);
    if (d.size() == 6) {
        // A two-digit year takes the current century.
        const int seculo = QDate::currentDate().year() / 100;
        d = d.left(4) + QString::number(seculo) + d.mid(4, 2);
    }
    const QDate data(ParteNumerica(d, 4, 4), ParteNumerica(d, 2, 2), ParteNumerica(d, 0, 2));
    return data.isValid() ? data : QDate();
}

QTime TZEDiTEFInformacao::AsTime() const
{
    const QString d = SoDigitos(AsString);
    const QTime hora(ParteNumerica(d, 0, 2), ParteNumerica(d, 2, 2), std::max(0, ParteNumerica(d, 4, 2)));
    return hora.isValid() ? hora : QTime();
}

QDateTime TZEDiTEFInformacao::AsTimeStampSQL() const
{
    const QString d = SoDigitos(AsString);
    const QDate data(ParteNumerica(d, 0, 4), ParteNumerica(d, 4, 2), ParteNumerica(d, 6, 2));
    const QTime hora(ParteNumerica(d, 8, 2), ParteNumerica(d, 10, 2), ParteNumerica(d, 12, 2));
    return data.isValid() && hora.isValid() ? QDateTime(data, hora) : QDateTime();
}

QDateTime TZEDiTEFInformacao::AsTimeStamp() const
{
    const QString d = SoDigitos(AsString);
    const QDate data(QDate::currentDate().year(), ParteNumerica(d, 2, 2), ParteNumerica(d, 0, 2));
    const QTime hora(ParteNumerica(d, 4, 2), ParteNumerica(d, 6, 2), ParteNumerica(d, 8, 2));
    return data.isValid() && hora.isValid() ? QDateTime(data, hora) : QDateTime();
}

QString TZEDiTEFInformacao::AsBinary() const
{
    QString saida;
    for (int i = 0; i < AsString.size(); ++i) {
        if (AsString.mid(i, 2) == "\\x" && i + 4 <= AsString.size()) {
            bool ok = false;
            const int codigo = AsString.mid(i + 2, 2).toInt(&ok, 16);
            saida += ok ? QChar(codigo) : QChar(' ');
            i += 3;
        } else {
            saida += AsString.at(i);
        }
    }
    return saida;
}

QString TZEDiTEFInformacao::DeBinario(const QString& texto)
{
    QString escapado;
    escapado.reserve(texto.size());
    for (const QChar c : texto) {
        if (c.unicode() < 32 || c.unicode() > 127)
            escapado += "\\x" + QString::number(c.unicode() & 0xFF, 16).rightJustified(2, '0').toUpper();
        else
            escapado += c;
    }
    return escapado;
}

QString TZEDiTEFLinha::Linha() const
{
    if (!linha_.isEmpty())
        return linha_;
    if (Identificacao != 0)
        return TZEDiTEFArquivo::Chave(Identificacao, Sequencia) + " = " + Informacao.AsString;
    return {};
}

void TZEDiTEFLinha::SetLinha(const QString& texto)
{
    if (texto == linha_ && !texto.isEmpty())
        return;
    linha_ = texto;
    Informacao.AsString.clear();
    Identificacao = 0;
    Sequencia = 0;
    // A line ending in " =" with nothing after it still has its (empty) value.
    const int p = (texto + ' ').indexOf(" = ");
    if (p < 0)
        return;
    const QString chave = texto.left(p);
    Informacao.AsString = texto.mid(p + 3);
    const int separador = std::max<int>(chave.indexOf('-'), 3);
    bool ok = false;
    const uint id = chave.left(separador).toUInt(&ok);
    Identificacao = ok && id <= 0xFFFF ? quint16(id) : 0;
    const uint seq = chave.mid(separador + 1, 3).toUInt(&ok);
    Sequencia = ok && seq <= 0xFFFF ? quint16(seq) : 0;
}

QString TZEDiTEFArquivo::Chave(quint16 identificacao, quint16 sequencia)
{
    return QString::number(identificacao).rightJustified(3, '0') + "-" +
           QString::number(sequencia).rightJustified(3, '0');
}

void TZEDiTEFArquivo::inserir(const QString& linha)
{
    const auto pos = std::lower_bound(linhas_.begin(), linhas_.end(), linha, MenorSemCaixa);
    for (auto it = pos; it != linhas_.end() && !MenorSemCaixa(linha, *it); ++it)
        if (*it == linha)
            return;
    linhas_.insert(pos, linha);
}

void TZEDiTEFArquivo::GravaInformacao(const QString& chave, const QString& valor)
{
    const int i = AchaLinha(chave);
    if (i >= 0)
        linhas_.removeAt(i);
    if (!valor.isEmpty())
        inserir(chave + " = " + valor);
}

void TZEDiTEFArquivo::GravaInformacao(quint16 identificacao, quint16 sequencia, const QString& valor)
{
    GravaInformacao(Chave(identificacao, sequencia), valor);
}

const TZEDiTEFLinha& TZEDiTEFArquivo::LeLinha(const QString& chave)
{
    const int i = AchaLinha(chave);
    atual_.SetLinha(i >= 0 ? linhas_.at(i) : chave + " =  ");
    return atual_;
}

const TZEDiTEFLinha& TZEDiTEFArquivo::LeLinha(quint16 identificacao, quint16 sequencia)
{
    return LeLinha(Chave(identificacao, sequencia));
}

const TZEDiTEFInformacao& TZEDiTEFArquivo::LeInformacao(const QString& chave)
{
    return LeLinha(chave).Informacao;
}

const TZEDiTEFInformacao& TZEDiTEFArquivo::LeInformacao(quint16 identificacao, quint16 sequencia)
{
    return LeLinha(identificacao, sequencia).Informacao;
}

int TZEDiTEFArquivo::AchaLinha(const QString& chave) const
{
    const QString prefixo = chave + " = ";
    for (int i = 0; i < linhas_.size(); ++i)
        if (linhas_.at(i).startsWith(prefixo))
            return i;
    return -1;
}

int TZEDiTEFArquivo::AchaLinha(quint16 identificacao, quint16 sequencia) const
{
    return AchaLinha(Chave(identificacao, sequencia));
}

const TZEDiTEFLinha& TZEDiTEFArquivo::Linha(int indice)
{
    atual_.SetLinha(linhas_.value(indice));
    return atual_;
}

QString TZEDiTEFArquivo::Texto() const
{
    QString texto;
    for (const QString& l : linhas_)
        texto += l + "\r\n";
    return texto;
}

void TZEDiTEFArquivo::SetTexto(const QString& texto)
{
    linhas_.clear();
    QString normal = texto;
    normal.replace("\r\n", "\n");
    for (const QString& l : normal.split('\n'))
        if (!l.isEmpty())
            inserir(l);
}

void TZEDiTEFArquivo::GravarArquivo(const QString& arquivo, bool flush) const
{
    const QByteArray dados = Texto().toLatin1();
    if (flush) {
        if (!GravarArquivoSincronizado(arquivo, dados))
            throw EZEDiTEFArquivo("Erro ao gravar o arquivo:\r\n" + arquivo);
        return;
    }
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate,
                QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        f.write(dados) != dados.size())
        throw EZEDiTEFArquivo("Erro ao gravar o arquivo:\r\n" + arquivo);
}

void TZEDiTEFArquivo::LerArquivo(const QString& arquivo)
{
    linhas_.clear();
    QFile f(arquivo);
    if (!f.exists() || !f.open(QIODevice::ReadOnly))
        throw EZEDiTEFArquivo(QString("Arquivo: %1 não encontrado").arg(arquivo));
    SetTexto(QString::fromLatin1(f.readAll()));
}

bool GravarArquivoSincronizado(const QString& arquivo, const QByteArray& dados)
{
    const QByteArray nome = QFile::encodeName(arquivo);
    const int fd = ::open(nome.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    qint64 escrito = 0;
    while (escrito < dados.size()) {
        const ssize_t n = ::write(fd, dados.constData() + escrito, size_t(dados.size() - escrito));
        if (n <= 0) {
            ::close(fd);
            return false;
        }
        escrito += n;
    }
    const bool ok = ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}
