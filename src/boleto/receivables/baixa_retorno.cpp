#include "boleto/receivables/baixa_retorno.h"

#include "boleto/receivables/dados_banco_conta.h"

#include "boleto/engine/boleto.h"
#include "boleto/engine/texto_cnab.h"

#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/db/qv_db.h"
#include "core/documents/document_counters.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/transaction.h"
#include "platform/ui/silent_abort.h"

#include <QDateTime>
#include <cmath>

namespace {

// The receivables looked up in one query: enough numbers to keep the statement small.
constexpr int NumerosPorConsulta = 500;

QString ValorBaixa(double v)
{
    return boleto::FormatarValor(boleto::Decimal::deDouble(v));
}

// Amounts compared as the system stores them, at four decimals.
bool MesmoValor(double a, double b)
{
    return std::llround(a * 10000) == std::llround(b * 10000);
}

// The receivable was claimed by another run between its lookup and this settlement.
struct JaBaixado
{
};

} // namespace

QString NumeroBoletoRetorno(const QString& nossoNumero)
{
    const QString texto = nossoNumero.trimmed();
    if (texto.isEmpty() || !boleto::ApenasDigitos(texto))
        return texto;
    qsizetype zeros = 0;
    while (zeros < texto.size() - 1 && texto.at(zeros) == QLatin1Char('0'))
        ++zeros;
    return texto.mid(zeros);
}

const QStringList& OcorrenciasTotalizadas()
{
    static const QStringList codigos{"02", "03", "04", "05", "06", "09", "11", "12", "13", "14", "15", "17",
                                     "19", "20", "23", "24", "25", "26", "27", "28", "29", "30", "44", "50"};
    return codigos;
}

bool OcorrenciaDePagamento(TZEDiTipoOcorrencia tipo)
{
    switch (tipo) {
    case toRetornoLiquidado:
    case toRetornoLiquidadoAposBaixaOuNaoRegistro:
    case toRetornoLiquidadoEmCartorio:
    case toRetornoLiquidadoOnLine:
    case toRetornoLiquidadoPorConta:
    case toRetornoLiquidadoSaldoRestante:
    case toRetornoLiquidadoSemRegistro:
    case toRetornoLiquidacaoDeTituloDescontado:
    case toRetornoBaixaPorTerSidoLiquidado:
    case toRetornoBaixaLiquidadoEdital:
    case toRetornoTituloPagoEmCheque:
    case toRetornoBaixaCreditoCCAtravesSispag:
    case toRetornoBaixaCreditoCCAtravesSispagSemTituloCorresp:
    case toRetornoCobrancaCreditar:
        return true;
    default:
        return false;
    }
}

TBaixaRetornoBanco::TBaixaRetornoBanco(TZEDiBoleto& boleto, ParametrosBaixaRetorno parametros,
                                       QStringList& relatorio)
    : boleto_(boleto), p_(std::move(parametros)), relatorio_(relatorio)
{}

void TBaixaRetornoBanco::executar()
{
    try {
        ler();
        baixar();
    } catch (const SilentAbort&) {
        throw; // refused before anything was read, the user told
    } catch (const std::exception& e) {
        // What was settled before the failure stays settled, and the log says so.
        relatorio_ << QStringLiteral(" Baixa interrompida: ") + QString::fromUtf8(e.what());
        concluir();
        throw;
    }
    concluir();
}

void TBaixaRetornoBanco::ler()
{
    boleto_.LeCedenteRetorno = true;
    boleto_.DirArqRetorno = p_.pasta;
    boleto_.NomeArqRetorno = p_.arquivo;
    PreenncherDadosBanco(p_.conta, boleto_);
    boleto_.LerRetorno();
    const bool usarPrevisto = Settings().flag(QStringLiteral("baixausarvalorprevisto"));
    TZEDiBanco& banco = boleto_.Banco;
    titulos_.clear();
    titulos_.reserve(boleto_.ListadeBoletos.size());
    for (const auto& titulo : boleto_.ListadeBoletos) {
        TituloLido t;
        t.numero = NumeroBoletoRetorno(titulo->NossoNumero());
        t.codigo = banco.TipoOcorrenciaToCod(titulo->OcorrenciaOriginal.Tipo);
        t.ocorrencia = banco.TipoOcorrenciaToDescricao(titulo->OcorrenciaOriginal.Tipo);
        t.motivos = titulo->DescricaoMotivoRejeicaoComando.join(QString())
                        .remove(QLatin1Char('\r'))
                        .remove(QLatin1Char('\n'));
        t.recebido = titulo->ValorRecebido.paraDouble();
        t.juros = titulo->ValorMoraJuros.paraDouble();
        t.tarifa = titulo->ValorDespesaCobranca.paraDouble();
        t.dataBaixa = p_.usarDataCredito ? titulo->DataCredito : titulo->DataOcorrencia;
        // Only a line that says the title was paid may stand for its expected value: a
        // confirmation, a rejection or a protest carries no money, and settling on it would mark
        // the receivable received and reconciled with nothing in the account.
        t.zerado =
            (t.recebido <= 0 && (!usarPrevisto || !OcorrenciaDePagamento(titulo->OcorrenciaOriginal.Tipo))) ||
            (banco.Numero() == 1 && t.codigo == QLatin1String("02"));
        titulos_.push_back(std::move(t));
    }
    localizar();
}

void TBaixaRetornoBanco::localizar()
{
    recebiveis_.clear();
    QStringList numeros;
    for (const TituloLido& t : titulos_)
        if (!numeros.contains(t.numero))
            numeros << t.numero;
    Connection& rede = *ConexaoRede();
    for (qsizetype inicio = 0; inicio < numeros.size(); inicio += NumerosPorConsulta) {
        QStringList aspas;
        for (const QString& n : numeros.mid(inicio, NumerosPorConsulta))
            aspas << ColocarAspas(n);
        const ResultSet linhas = rede.query(
            "select recno,documento,empresa,cliente,clienteconta,tipo,valorprevisto,numerodocumento from "
            "recpag where clienteconta=" +
            ColocarAspas(p_.conta) + " and (tipo=2 or tipo=4) and numerodocumento in (" + aspas.join(',') +
            ") order by recno");
        for (const auto& l : linhas.rows) {
            const QString numero = l[7].value_or(QString());
            if (recebiveis_.contains(numero))
                continue; // the first row is the match
            recebiveis_.insert(numero,
                               {l[0].value_or(QString()), l[1].value_or(QString()), l[2].value_or(QString()),
                                l[3].value_or(QString()), l[4].value_or(QString()), l[5].value_or(QString()),
                                l[6].value_or(QString()).toDouble()});
        }
    }
}

void TBaixaRetornoBanco::detalhes(const TituloLido& t)
{
    if (!p_.detalhado)
        return;
    relatorio_ << QStringLiteral(" [") + t.ocorrencia + QLatin1Char(']')
               << QStringLiteral(" Código Ocorrência banco: ") + t.codigo;
    if (!t.motivos.trimmed().isEmpty())
        relatorio_ << QStringLiteral(" Descrição motivo: ") + t.motivos;
}

void TBaixaRetornoBanco::relatarBaixado(const TituloLido& t, const Recebivel& r)
{
    relatorio_ << QStringLiteral(" Título encontra-se baixado número:") + t.numero
               << QStringLiteral(" Documento :") + r.documento << QStringLiteral(" Cliente :") + r.cliente;
    detalhes(t);
    relatorio_ << QString();
}

void TBaixaRetornoBanco::baixar()
{
    for (const TituloLido& t : titulos_) {
        const auto achado = recebiveis_.constFind(t.numero);
        if (t.zerado) {
            relatorio_ << QStringLiteral(" VALOR RECEBIDO ZERADO")
                       << QStringLiteral(" Título no arquivo de retorno número : ") + t.numero;
            detalhes(t);
            if (achado == recebiveis_.constEnd())
                relatorio_ << QStringLiteral(" Título não encontrado no contas a receber / recebido");
            else
                relatorio_ << QStringLiteral(" Documento no sistema :") + achado->documento
                           << QStringLiteral(" Valor previsto no sistema :") +
                                  QString::number(achado->valorPrevisto)
                           << QStringLiteral(" Cliente :") + achado->cliente;
            relatorio_ << QStringLiteral(" OBS: para qualquer dúvida, verifique a situação com o seu banco!")
                       << QStringLiteral(" ");
        } else if (achado == recebiveis_.constEnd()) {
            relatorio_ << QStringLiteral(" Não localizado boleto número ") + t.numero;
            detalhes(t);
            relatorio_ << QStringLiteral(" ");
        } else if (achado->tipo == QLatin1String("4")) {
            relatarBaixado(t, *achado);
        } else {
            baixarTitulo(t);
        }
        if (p_.detalhado && OcorrenciasTotalizadas().contains(t.codigo))
            ++totais_[t.codigo];
    }
}

void TBaixaRetornoBanco::baixarTitulo(const TituloLido& t)
{
    Recebivel& r = recebiveis_[t.numero];
    const bool comJuros = !p_.jurosPlano.isEmpty() && !p_.jurosCentro.isEmpty();
    const bool comTarifa = !p_.tarifaPlano.isEmpty() && !p_.tarifaCentro.isEmpty();
    if (!t.dataBaixa.isValid()) {
        // A settlement needs the day the money came in; without it the receivable stays open.
        relatorio_ << QStringLiteral(" Localizado Boleto número:") + t.numero
                   << QStringLiteral("    Documento: ") + r.documento;
        detalhes(t);
        relatorio_ << (p_.usarDataCredito
                           ? QStringLiteral("    Título sem data de crédito no arquivo, não baixado")
                           : QStringLiteral("    Título sem data de ocorrência no arquivo, não baixado"))
                   << QString();
        return;
    }
    QStringList linhas{QStringLiteral(" Localizado Boleto número:") + t.numero,
                       QStringLiteral("    Documento: ") + r.documento};
    QStringList anterior;
    std::swap(anterior, relatorio_);
    detalhes(t);
    std::swap(anterior, relatorio_);
    linhas += anterior;
    if (!MesmoValor(t.recebido, r.valorPrevisto) && t.recebido > 0)
        linhas << QStringLiteral("    Valor recebido diferente do previsto: ") + ValorBaixa(t.recebido);
    linhas << QString();
    double valor = r.valorPrevisto;
    if (!(comJuros && t.juros > 0)) {
        if (t.recebido > 0)
            valor = t.recebido;
        else
            linhas << QStringLiteral("    Utilizado o valor previsto [") + ValorBaixa(r.valorPrevisto) +
                          QStringLiteral("], pois o campo valor recebido no arquivo está 0");
    }
    int novos = 0;
    try {
        RunInTransaction(*ConexaoRede(), [&] {
            novos = 0;
            const quint64 mudou = ConexaoRede()->execute(
                "update recpag set tipo=4,datapagamento=" + DataSql(t.dataBaixa.toString("dd/MM/yyyy")) +
                ",conciliado='SIM',valorreal=" + ValorSql(valor) + " where recno=" + r.recno +
                " and tipo='2'");
            if (mudou != 1)
                throw JaBaixado{};
            if (comTarifa && t.tarifa > 0) {
                lancar(r, t.numero, t.tarifa, QStringLiteral("3"), p_.tarifaPlano, p_.tarifaCentro,
                       QStringLiteral("Tarifa Bancária lançada por Baixa Automática"));
                ++novos;
            }
            if (comJuros && t.juros > 0) {
                lancar(r, t.numero, t.juros, QStringLiteral("4"), p_.jurosPlano, p_.jurosCentro,
                       QStringLiteral("Juros pago por cliente lançada por Baixa Automática"));
                ++novos;
            }
        });
    } catch (const JaBaixado&) {
        r.tipo = QStringLiteral("4");
        relatarBaixado(t, r);
        return;
    }
    r.tipo = QStringLiteral("4");
    ++baixados_;
    lancamentos_ += novos;
    relatorio_ += linhas;
}

void TBaixaRetornoBanco::lancar(const Recebivel& r, const QString& numero, double valor, const QString& tipo,
                                const QString& plano, const QString& centro, const QString& historico)
{
    QString documento;
    ProximoNumeroDocumento(r.empresa, QStringLiteral("DC"), QStringLiteral("recpag"), QString(), documento);
    const QString hoje = DataSql(DataHoje().toString("dd/MM/yyyy"));
    const QString quantia = ColocarAspas(ValorSql(valor));
    const QStringList valores{
        ColocarAspas(r.empresa),
        ColocarAspas(r.cliente),
        ColocarAspas(documento),
        hoje,
        hoje,
        hoje,
        quantia,
        quantia,
        QStringLiteral("'SIM'"),
        ColocarAspas(tipo),
        ColocarAspas(plano),
        ColocarAspas(centro),
        QStringLiteral("'DINHEIRO'"),
        ColocarAspas(NomeUsuario),
        DataHoraSql(QDateTime(DataHoje(), QTime::currentTime()).toString("dd/MM/yyyy hh:mm:ss")),
        ColocarAspas(r.clienteConta),
        QStringLiteral("'NORMAL'"),
        ColocarAspas(numero),
        ColocarAspas(historico)};
    ConexaoRede()->execute(
        "insert into recpag "
        "(Empresa,cliente,Documento,DataDocumento,DataVencimento,DataPagamento,ValorPrevisto,"
        "ValorReal,Conciliado,Tipo,CustoSecundario,CustoPrincipal,FormaPagamento,operador,datahoraatualizado,"
        "ClienteConta,TipoLancamento,NumeroDocumento,Historico)  VALUES (" +
        valores.join(',') + ")");
}

void TBaixaRetornoBanco::concluir()
{
    if (p_.detalhado) {
        relatorio_ << QString(42, QLatin1Char('-')) << QStringLiteral("Totais por ocorrências:") << QString();
        for (const QString& codigo : OcorrenciasTotalizadas())
            if (totais_.value(codigo) > 0)
                relatorio_ << codigo + QStringLiteral(" = ") + QString::number(totais_.value(codigo));
    }
    const QString texto = relatorio_.join(QStringLiteral("\r\n"));
    if (!texto.isEmpty())
        GravarLog(QStringLiteral("Baixa Banco Automática"),
                  QStringLiteral("Arquivo:") + p_.arquivo + QStringLiteral("\r\n") + texto);
}
