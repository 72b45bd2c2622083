// Date and time texts for screens, printouts and reports.
#include "core/text/date_texts.h"

#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "platform/ui/silent_abort.h"

#include <QDateTime>
#include <QRegularExpression>
#include <cmath>
#include <cstdlib>

namespace {

// The calendar pieces of a value; zero parts for a value that is not a date.
struct Partes
{
    bool valida = false;
    int ano = 0, mes = 0, dia = 0, hora = 0, minuto = 0, segundo = 0;
    int diaSemana = 0; // 1 Monday ... 7 Sunday, 0 when not a date
};

Partes Separar(TDateTime valor)
{
    Partes p;
    const QDateTime dt = DecodificarDataHora(valor);
    if (!dt.isValid())
        return p;
    p.valida = true;
    p.ano = dt.date().year();
    p.mes = dt.date().month();
    p.dia = dt.date().day();
    p.hora = dt.time().hour();
    p.minuto = dt.time().minute();
    p.segundo = dt.time().second();
    p.diaSemana = dt.date().dayOfWeek();
    return p;
}

QString Dois(qint64 n)
{
    return ZerosEsquerda(n, 2);
}

void RecusarData(const QString& legenda, const ControlRef& edit)
{
    OpcoesMensagem o;
    o.cor = Vermelho;
    o.foco = edit;
    MostrarMensagem(NomeUsuario + " " + legenda + " está Incorreta, por favor Verifique.", "Atenção", "OK",
                    o);
    // With a control to focus the message box has already ended the handler.
    Abort();
}

} // namespace

QString DiaTexto(TDateTime data)
{
    return Dois(Separar(data).dia);
}

QString MesTexto(TDateTime data)
{
    return Dois(Separar(data).mes);
}

QString AnoTexto(TDateTime data)
{
    const int ano = Separar(data).ano;
    return ano < 100 ? "20" + Dois(ano) : QString::number(ano);
}

QString AnoCurtoTexto(TDateTime data)
{
    const int ano = Separar(data).ano;
    return ano >= 100 ? QString::number(ano).mid(2, 2) : QString::number(ano);
}

int DiaDoMes(TDateTime data)
{
    return Separar(data).dia;
}

int DiasDoMes(TDateTime data)
{
    const QDate d = DecodificarData(data);
    return d.isValid() ? d.daysInMonth() : 0;
}

QString DiaDaSemana(TDateTime data)
{
    static const char* const nomes[] = {"",       "Segunda", "Terça",  "Quarta",
                                        "Quinta", "Sexta",   "Sábado", "Domingo"};
    return QString::fromUtf8(nomes[Separar(data).diaSemana]);
}

QString MesPorExtenso(TDateTime data)
{
    static const char* const nomes[] = {"",        "Janeiro",  "Fevereiro", "Março",  "Abril",
                                        "Maio",    "Junho",    "Julho",     "Agosto", "Setembro",
                                        "Outubro", "Novembro", "Dezembro"};
    return QString::fromUtf8(nomes[Separar(data).mes]);
}

QString DataCurta(TDateTime data)
{
    const Partes p = Separar(data);
    if (!p.valida)
        return {};
    return Dois(p.dia) + "/" + Dois(p.mes) + "/" + ZerosEsquerda(p.ano, 4).mid(2, 2);
}

QString DataAnoCurto(TDateTime data)
{
    const QString texto = DataParaTexto(data);
    if (texto.isEmpty())
        return {};
    return texto.left(6) + texto.mid(8, 2);
}

QString DataNoFormato(const QDate& data, const QString& formato)
{
    if (!data.isValid())
        return {};
    const bool anoCurto = formato.trimmed().compare(QLatin1String("dd/mm/yy"), Qt::CaseInsensitive) == 0;
    return data.toString(anoCurto ? QStringLiteral("dd/MM/yy") : QStringLiteral("dd/MM/yyyy"));
}

QString DataComDiaSemana(TDateTime data)
{
    return DiaDaSemana(data).left(3) + ", " + DiaTexto(data) + "/" + MesTexto(data) + "/" +
           AnoCurtoTexto(data);
}

QString DataPorExtenso(TDateTime data)
{
    return DiaTexto(data) + " de " + MesPorExtenso(data) + " de " + AnoTexto(data);
}

QString HoraTexto(TDateTime data)
{
    return Dois(Separar(data).hora);
}

QString HoraMinutoTexto(TDateTime data)
{
    const Partes p = Separar(data);
    return Dois(p.hora) + ":" + Dois(p.minuto);
}

QString HoraCompletaTexto(TDateTime data)
{
    const Partes p = Separar(data);
    if (!p.valida)
        return {};
    return Dois(p.hora) + ":" + Dois(p.minuto) + ":" + Dois(p.segundo);
}

QString DiaMesHoraTexto(TDateTime data)
{
    const Partes p = Separar(data);
    if (!p.valida)
        return {};
    return Dois(p.dia) + "/" + Dois(p.mes) + " " + QString::number(p.hora) + ":" + QString::number(p.minuto);
}

QString MinutosParaHora(qint64 minutos)
{
    const qint64 h = minutos / 60;
    const qint64 m = minutos - 60 * h;
    const QString texto = Dois(std::llabs(h)) + ":" + Dois(std::llabs(m));
    return h < 0 || m < 0 ? "-" + texto : texto;
}

qint64 HoraParaMinutos(const QString& hora)
{
    const qsizetype doisPontos = hora.indexOf(u':');
    if (doisPontos < 0)
        return TextoParaInteiro(hora.left(2));
    return TextoParaInteiro(hora.left(doisPontos)) * 60 + TextoParaInteiro(hora.mid(doisPontos + 1, 2));
}

namespace {

struct Duracao
{
    qint64 dias, horas, minutos, segundos;
};

Duracao Dividir(qint64 total)
{
    return {total / 86400, total % 86400 / 3600, total % 3600 / 60, total % 60};
}

} // namespace

QString SegundosParaTexto(qint64 segundos)
{
    const Duracao d = Dividir(segundos);
    const QString s = Dois(d.segundos) + "s";
    const QString m = Dois(d.minutos) + "m " + s;
    const QString h = Dois(d.horas) + "h " + m;
    if (d.dias >= 1)
        return Dois(d.dias) + "d " + h;
    if (d.horas >= 1)
        return h;
    if (d.minutos >= 1)
        return m;
    return s;
}

QString TempoDecorridoTexto(qint64 segundos)
{
    const Duracao d = Dividir(segundos);
    const QString ms = Dois(d.minutos) + ":" + Dois(d.segundos);
    if (d.dias >= 1)
        return Dois(d.dias) + "." + Dois(d.horas) + ":" + ms;
    if (d.horas >= 1)
        return Dois(d.horas) + ":" + ms;
    return ms;
}

QString TempoDecorrido(TDateTime inicio)
{
    const double agora = CodificarDataHora(QDateTime::currentDateTime());
    // Halves away from zero, as llround does.
    return TempoDecorridoTexto(std::llround((agora - inicio) * 86400.0));
}

QString DiferencaDataHoraTexto(TDateTime inicio, TDateTime fim)
{
    // A difference with a fraction of a day reads as no whole day at all.
    const qint64 n = TextoParaInteiro(TextoGeral(fim - inicio));
    const qint64 anos = n / 365;
    const qint64 resto = n - 365 * anos;
    const qint64 meses = resto / 30;
    const qint64 dias = resto - 30 * meses;
    if (anos >= 1)
        return Dois(anos) + "a " + Dois(meses) + "m " + Dois(dias) + "d ";
    if (meses >= 1)
        return Dois(meses) + "m " + Dois(dias) + "d ";
    if (dias >= 1)
        return Dois(dias) + "d 00h 00m ";
    return {};
}

QString MesesEntreDatas(TDateTime inicio, TDateTime fim)
{
    const Partes a = Separar(inicio);
    const Partes b = Separar(fim);
    // Every month of every year between them counts: the log screen visits one monthly
    // table per month, so a period over a new year must not lose the years in between.
    const qint64 meses = (qint64(b.ano) - a.ano) * 12 + (b.mes - a.mes) + 1;
    return meses > 0 ? QString::number(meses) : QString();
}

qint64 DataHoraEmSegundos(TDateTime dataHora)
{
    const Partes p = Separar(dataHora);
    return qint64(p.segundo) + 60LL * p.minuto + 3600LL * p.hora + 86400LL * p.dia + 86400LL * 31 * p.mes +
           86400LL * 365 * p.ano;
}

QString Saudacao(const QString&)
{
    const qint64 hora = TextoParaInteiro(HoraServidor.left(2));
    if (hora >= 6 && hora <= 11)
        return QStringLiteral("Bom Dia");
    if (hora >= 12 && hora <= 17)
        return QStringLiteral("Boa Tarde");
    return QStringLiteral("Boa Noite");
}

QString DataIso(const QString& texto)
{
    if (TextoParaInteiro(SomenteNumeros(texto.left(2))) <= 0)
        return QStringLiteral("null");
    const QString s = DataHoraParaTexto(TextoParaData(texto));
    return s.mid(6, 4) + "-" + s.mid(3, 2) + "-" + s.left(2);
}

QDate LerDataEdit(const QString& texto)
{
    static const QRegularExpression anoCurto(QStringLiteral("^\\s*(\\d{1,2}/\\d{1,2}/)(\\d{2})\\s*$"));
    QString completo = texto;
    const QRegularExpressionMatch m = anoCurto.match(texto);
    if (m.hasMatch())
        completo = m.captured(1) + "20" + m.captured(2);
    TDateTime valor = 0;
    if (!LerData(completo, valor))
        return {};
    return DecodificarData(valor);
}

void ValidarDataEdit(const QString& texto, const QString& legenda, const ControlRef& edit)
{
    if (!LerDataEdit(texto).isValid())
        RecusarData(legenda, edit);
}

bool DataEditAceita(const QString& texto, const QString& legenda, const ControlRef& edit)
{
    if (LerDataEdit(texto).isValid())
        return true;
    try {
        RecusarData(legenda, edit);
    } catch (const SilentAbort&) {
        // Told and refocused.
    }
    return false;
}

void ValidarDataHoraEdit(const QString& texto, const QString& legenda, const ControlRef& edit)
{
    TDateTime valor = 0;
    if (!LerDataHora(texto, valor))
        RecusarData(legenda, edit);
}
