#include "registries/timeclock/ponto_regras.h"

#include "core/business/ponto.h"
#include "core/db/activity_log.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "core/text/date_texts.h"
#include "core/text/password_transform.h"
#include "platform/sql/dataset.h"

#include <QStringList>
#include <QTime>

namespace {

const char* const Batidas[] = {"entradaturnoum", "saidaturnoum", "entradaturnodois", "saidaturnodois"};
const char* const Sufixos[] = {"turnoum", "turnodois"};

QString Hora(Dataset& ds, const QString& campo)
{
    Field* f = ds.findField(campo);
    const QString t = f ? f->asString().trimmed() : QString();
    return t.isEmpty() ? QString() : t.left(5);
}

// The schedule writes "0" for a time not planned, which the server keeps as midnight.
QString Prevista(Dataset& ds, const QString& campo)
{
    const QString t = Hora(ds, campo);
    return t == "00:00" ? QString() : t;
}

int Minutos(const QString& hora)
{
    return static_cast<int>(HoraParaMinutos(hora));
}

// Exit minus entry, across midnight when the exit comes earlier.
int Duracao(const QString& entrada, const QString& saida)
{
    if (entrada.isEmpty() || saida.isEmpty())
        return 0;
    const int e = Minutos(entrada), s = Minutos(saida);
    return s >= e ? s - e : (1440 - e) + s;
}

} // namespace

SenhaPonto ConferirSenhaPonto(const QString& apelido, const QString& digitadaBruta)
{
    const QString digitada = digitadaBruta.trimmed().toUpper();
    if (digitada.isEmpty())
        return SenhaPonto::Branca;
    Dataset v;
    if (!AbrirSql(v, &QvDbGlobal().Rede,
                  "select senha,direitosenha from vendedor where apelido=" + ColocarAspas(apelido)) ||
        v.isEmpty())
        return SenhaPonto::Incorreta;
    const QString senha = v.fieldByName("senha").asString();
    const QString direito = v.fieldByName("direitosenha").asString();
    if (SenhaEmHash(senha)) {
        // The edit types in upper case; a password registered in lower case is still the same one.
        if (SenhaConfere(digitada, senha) || SenhaConfere(digitada.toLower(), senha))
            return SenhaPonto::Aceita;
    } else if (!senha.isEmpty() && senha == digitada) {
        GravarSenhaPonto(apelido, digitada);
        return SenhaPonto::Aceita;
    }
    if (!direito.isEmpty() && SenhaConfere(digitada, direito))
        return SenhaPonto::Aceita;
    return SenhaPonto::Incorreta;
}

void GravarSenhaPonto(const QString& apelido, const QString& senha)
{
    QvDbGlobal().Rede.execute("update vendedor set senha=" + ColocarAspas(GerarHashSenha(senha)) +
                              " where apelido=" + ColocarAspas(apelido));
}

QByteArray FotoFuncionarioPonto(const QString& apelido)
{
    Dataset v;
    if (apelido.trimmed().isEmpty() ||
        !AbrirSql(v, &QvDbGlobal().Rede,
                  "select foto from vendedor where apelido=" + ColocarAspas(apelido)) ||
        v.isEmpty())
        return {};
    return v.fieldByName("foto").asBytes();
}

DiaPonto LerDiaPonto(Dataset& p)
{
    DiaPonto d;
    d.recno = p.fieldByName("recno").asString();
    d.data = p.fieldByName("data").asDate();
    for (int t = 0; t < 2; ++t) {
        const QString s = Sufixos[t];
        d.entrada[t] = Hora(p, "entrada" + s);
        d.saida[t] = Hora(p, "saida" + s);
        d.entradaPrevista[t] = Prevista(p, "entradaprevista" + s);
        d.saidaPrevista[t] = Prevista(p, "saidaprevista" + s);
        d.correcaoEntrada[t] = Hora(p, "correcaoentrada" + s);
        d.correcaoSaida[t] = Hora(p, "correcaosaida" + s);
    }
    return d;
}

QString ColunaBatida(int indice)
{
    return Batidas[indice];
}

std::optional<int> SaidaNoturnaAberta(const DiaPonto& d)
{
    for (int t = 0; t < 2; ++t)
        if (!d.entradaPrevista[t].isEmpty() && !d.saidaPrevista[t].isEmpty() &&
            Minutos(d.entradaPrevista[t]) > Minutos(d.saidaPrevista[t]) && !d.entrada[t].isEmpty() &&
            d.saida[t].isEmpty())
            return 2 * t + 1;
    return std::nullopt;
}

std::optional<int> BatidaDevida(const DiaPonto& d)
{
    const QString* batidas[] = {&d.entrada[0], &d.saida[0], &d.entrada[1], &d.saida[1]};
    const QString* previstas[] = {&d.entradaPrevista[0], &d.saidaPrevista[0], &d.entradaPrevista[1],
                                  &d.saidaPrevista[1]};
    for (int i = 0; i < 4; ++i)
        if (batidas[i]->isEmpty() && !previstas[i]->isEmpty())
            return i;
    return std::nullopt;
}

std::optional<Batida> ProximaBatida(const QString& apelido, const QDateTime& agora, const QDate& inicio,
                                    const QDate& fim, QString* erro)
{
    Connection* rede = &QvDbGlobal().Rede;
    const auto dia = [&](const QDate& data) -> std::optional<DiaPonto> {
        Dataset p;
        if (!AbrirSql(p, rede,
                      "select * from ponto where usuario=" + ColocarAspas(apelido) +
                          " and data=" + ColocarAspas(data.toString("yyyy-MM-dd"))) ||
            p.isEmpty())
            return std::nullopt;
        return LerDiaPonto(p);
    };
    const QString hora = agora.toString("HH:mm");
    // A night shift begun yesterday takes its exit on yesterday's row; an earlier punch of that
    // row left empty stays empty rather than take this morning's time.
    if (const auto ontem = dia(agora.date().addDays(-1)))
        if (const auto saida = SaidaNoturnaAberta(*ontem))
            return Batida{ontem->recno, ColunaBatida(*saida), hora};
    auto hoje = dia(agora.date());
    const auto semPrevisto = [](const DiaPonto& d) {
        return d.entradaPrevista[0].isEmpty() && d.saidaPrevista[0].isEmpty() &&
               d.entradaPrevista[1].isEmpty() && d.saidaPrevista[1].isEmpty();
    };
    if (!hoje || semPrevisto(*hoje)) {
        MontarArquivoPonto(apelido, "1", inicio, fim);
        hoje = dia(agora.date());
    }
    if (!hoje) {
        if (erro)
            *erro = "não existe registro de ponto para [" + apelido + "] Data [ " +
                    agora.date().toString("dd/MM/yyyy") + " ] !!!";
        return std::nullopt;
    }
    if (const auto i = BatidaDevida(*hoje))
        return Batida{hoje->recno, ColunaBatida(*i), hora};
    return std::nullopt;
}

void GravarBatida(const Batida& b)
{
    QvDbGlobal().Rede.execute("update ponto set " + b.coluna + "=" + ColocarAspas(b.hora) +
                              " where recno=" + ColocarAspas(b.recno));
}

QString VerificarPrevistoPonto(const DiaPonto& d)
{
    for (int t = 0; t < 2; ++t)
        if (!d.entradaPrevista[t].isEmpty() && d.saidaPrevista[t].isEmpty())
            return "Horário não pode ficar em Branco !!!";
    return {};
}

QString ColunaPrevista(int indice)
{
    const char* const colunas[] = {"entradaprevistaturnoum", "saidaprevistaturnoum",
                                   "entradaprevistaturnodois", "saidaprevistaturnodois"};
    return indice >= 0 && indice < 4 ? colunas[indice] : QString();
}

QString GravarPrevistoPonto(const QString& recno, int indice, const QString& horaDada, int* indiceRecusa)
{
    const QString coluna = ColunaPrevista(indice);
    if (coluna.isEmpty())
        return {};
    QString hora = horaDada.trimmed();
    if (!hora.isEmpty()) {
        const QTime t = QTime::fromString(hora, "hh:mm");
        if (!t.isValid())
            return "Horário Invalido !!!";
        hora = t.toString("hh:mm");
    }
    Dataset p;
    if (!AbrirSql(p, &QvDbGlobal().Rede, "select * from ponto where recno=" + ColocarAspas(recno)) ||
        p.isEmpty())
        return {};
    DiaPonto dia = LerDiaPonto(p);
    (indice % 2 == 0 ? dia.entradaPrevista : dia.saidaPrevista)[indice / 2] = hora;
    if (const QString recusa = VerificarPrevistoPonto(dia); !recusa.isEmpty()) {
        if (indiceRecusa)
            *indiceRecusa = !dia.entradaPrevista[0].isEmpty() && dia.saidaPrevista[0].isEmpty() ? 1 : 3;
        return recusa;
    }
    QvDbGlobal().Rede.execute("update ponto set " + coluna + "=" +
                              (hora.isEmpty() ? QString("null") : ColocarAspas(hora)) +
                              " where recno=" + ColocarAspas(recno));
    return {};
}

CorFolha CorCelulaFolha(int linha, int coluna, const QString& saldo, bool domingo, bool previstoEditavel,
                        bool focada)
{
    CorFolha c;
    if (linha % 2 == 0)
        c.fundo = QColor(223, 239, 255);
    const bool previsto = coluna >= 6 && coluna <= 9;
    if (!previsto || !previstoEditavel) {
        c.fundo = QColor(192, 192, 192);
        c.fonte = Qt::black;
    }
    if (!saldo.trimmed().isEmpty() && coluna == 10) {
        c.fundo = Qt::cyan;
        c.fonte = Qt::black;
    }
    if (!saldo.trimmed().isEmpty() && coluna == 11) {
        c.fundo = QColor(255, 255, 164);
        c.fonte = Qt::black;
    }
    if (coluna == 13 && saldo.contains('-')) {
        c.fundo = Qt::red;
        c.fonte = Qt::white;
    }
    if (domingo)
        c.fundo = Qt::blue;
    if (focada) {
        c.fundo = Qt::yellow;
        c.fonte = Qt::black;
    }
    return c;
}

int MinutosPrevistos(const DiaPonto& d)
{
    return Duracao(d.entradaPrevista[0], d.saidaPrevista[0]) +
           Duracao(d.entradaPrevista[1], d.saidaPrevista[1]);
}

int MinutosTrabalhados(const DiaPonto& d)
{
    int total = 0;
    for (int t = 0; t < 2; ++t) {
        const QString entrada = d.correcaoEntrada[t].isEmpty() ? d.entrada[t] : d.correcaoEntrada[t];
        const QString saida = d.correcaoSaida[t].isEmpty() ? d.saida[t] : d.correcaoSaida[t];
        total += Duracao(entrada, saida);
    }
    return total;
}

bool DiaAjustado(const DiaPonto& d)
{
    for (int t = 0; t < 2; ++t)
        if (!d.correcaoEntrada[t].isEmpty() || !d.correcaoSaida[t].isEmpty())
            return true;
    return false;
}

QString VerificarPeriodoFolha(const QDate& inicio, const QDate& fim)
{
    if (!inicio.isValid() || !fim.isValid() || inicio >= fim)
        return "a data fim não pode ser menor ou igual a data início !!!";
    if (inicio.daysTo(fim) > 31)
        return "o período não pode ter mais de 31 dias !!!";
    return {};
}

TotaisFolha Totalizar(const std::array<int, 32>& previstos, const std::array<int, 32>& trabalhados, int dias)
{
    int previsto = 0, realizado = 0;
    const int ate = std::clamp(dias, 0, 31);
    for (int d = 1; d <= ate; ++d) {
        previsto += previstos[d];
        realizado += trabalhados[d];
    }
    // No rule fills the outside-hours figures: they stay at zero.
    const int descartado = 0;
    TotaisFolha t;
    t.previsto = " " + MinutosParaHora(previsto);
    t.realizado = " " + MinutosParaHora(realizado);
    t.descartado = " " + MinutosParaHora(descartado);
    if (previsto - realizado > 0) {
        t.credito = " ";
        t.debito = " " + MinutosParaHora(realizado - previsto - descartado);
    } else {
        QString credito = MinutosParaHora(previsto - realizado - descartado);
        credito.remove(credito.indexOf('-'), credito.contains('-') ? 1 : 0);
        t.credito = " " + credito;
        t.debito = " ";
    }
    return t;
}

std::pair<QString, QString> TextoAjustes(int ajustados, int total)
{
    return {QString::number(ajustados), QString::number(total > 0 ? ajustados * 100 / total : 0) + " %"};
}

std::optional<QString> HoraDigitadaPonto(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty() || t == ":")
        return QString();
    const QTime hora = QTime::fromString(t, "hh:mm");
    if (!hora.isValid())
        return std::nullopt;
    return hora.toString("hh:mm");
}

QString VerificarAjustePonto(const AjustePonto& a, QString* campo)
{
    const auto recusa = [&](const QString& c, const QString& texto) {
        if (campo)
            *campo = c;
        return texto;
    };
    // A time that is not one would reach a time column as the server reads it, midnight.
    for (int i = 0; i < 4; ++i)
        if (!HoraDigitadaPonto(a.horarios[i]))
            return recusa("horario" + QString::number(i), "Horário Invalido !!!");
    const QString motivo = a.motivo.trimmed();
    if (!motivo.isEmpty() &&
        BuscarCampo("pontooco", &QvDbGlobal().Rede, "descricao", motivo, "recno").isEmpty())
        return recusa("motivo", ", Ocorrência incorreta !!!");
    if (motivo.isEmpty())
        return recusa("motivo", ", Ocorrência não pode ficar em Branco !!!");
    if (a.ocorrencia.trimmed().isEmpty())
        return recusa("ocorrencia", ", Detalhe da Ocorrência não pode ficar em branco !!!");
    return {};
}

bool AjusteSemHorario(const AjustePonto& a)
{
    for (const QString& h : a.horarios)
        if (!h.trimmed().isEmpty())
            return false;
    return true;
}

void GravarAjustePonto(const QString& recno, const QString& funcionario, const AjustePonto& a)
{
    const char* const colunas[] = {"correcaoentradaturnoum", "correcaosaidaturnoum",
                                   "correcaoentradaturnodois", "correcaosaidaturnodois"};
    QStringList sets;
    for (int i = 0; i < 4; ++i) {
        const QString h = HoraDigitadaPonto(a.horarios[i]).value_or(QString());
        sets << QString(colunas[i]) + "=" + (h.isEmpty() ? QString("null") : ColocarAspas(h));
    }
    sets << "motivo=" + ColocarAspas(a.motivo.trimmed())
         << "ocorrencia=" + ColocarAspas(a.ocorrencia.trimmed())
         << "usuarioocorrencia=" + ColocarAspas(NomeUsuario);
    GravarLog("Ponto Ocorrência", "Funcionário = " + funcionario);
    QvDbGlobal().Rede.execute("update ponto set " + sets.join(',') + " where recno=" + ColocarAspas(recno));
}
