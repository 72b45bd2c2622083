#include "boleto/receivables/baixa_retorno.h"

#include "boleto/receivables/dados_banco_conta.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/boleto.h"
#include "boleto/engine/descricao_banco.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"

#include "core/business/dinheiro.h"
#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/db/qv_db.h"
#include "core/documents/document_counters.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/transaction.h"
#include "platform/ui/silent_abort.h"

#include <QDateTime>
#include <QSet>
#include <algorithm>
#include <exception>
#include <optional>

namespace {

// The account as the settlement knows it, to compare with the beneficiary a return names.
struct ContaDoCedente
{
    QString agencia, agenciaDigito, conta, contaDigito, codigo, convenio;
};

ContaDoCedente ContaDe(const TZEDiCedente& c)
{
    // The branch and the account as the account gives them, before they are fitted to the bank's
    // width.
    return {boleto::SomenteDigitos(c.AgenciaInformada()), boleto::SomenteDigitos(c.AgenciaDigito),
            boleto::SomenteDigitos(c.ContaInformada()),   boleto::SomenteDigitos(c.ContaDigito),
            boleto::SomenteDigitos(c.CodigoCedente),      boleto::SomenteDigitos(c.Convenio)};
}

QString SemZerosAEsquerda(const QString& digitos)
{
    qsizetype i = 0;
    while (i < digitos.size() && digitos.at(i) == QLatin1Char('0'))
        ++i;
    return digitos.mid(i);
}

// Whether a field of the file can name the account: a field without digits other than zeros names
// nothing (the bank leaves it out), nor does an account without any of the numbers; else one of
// them, with or without leading zeros, or its last digits where the bank's field is narrower.
bool MesmoNumero(const QString& doArquivo, const QStringList& daConta)
{
    const QString arquivo = SemZerosAEsquerda(boleto::SomenteDigitos(doArquivo));
    bool algum = false;
    for (const QString& numero : daConta) {
        const QString n = SemZerosAEsquerda(numero);
        if (n.isEmpty())
            continue;
        algum = true;
        if (arquivo == n || n.endsWith(arquivo))
            return true;
    }
    return arquivo.isEmpty() || !algum;
}

// The beneficiary code is kept in the account in more than one way (the bank's code, the
// agreement, or the account and its digit, where the bank takes one for the other): an account
// without a code or agreement is not compared, the file's code may be any of them, and one
// longer than the file's field cannot be told from it and is taken as the account's.
bool MesmoCodigo(const QString& doArquivo, const ContaDoCedente& c)
{
    if (SemZerosAEsquerda(c.codigo).isEmpty() && SemZerosAEsquerda(c.convenio).isEmpty())
        return true;
    const qsizetype largura = boleto::SomenteDigitos(doArquivo).size();
    for (const QString& numero : {c.codigo, c.convenio})
        if (SemZerosAEsquerda(numero).size() > largura)
            return true;
    return MesmoNumero(doArquivo, {c.codigo, c.convenio, c.conta, c.conta + c.contaDigito});
}

bool MesmoBeneficiario(const TZEDiBoleto::BeneficiarioDoRetorno& b, const ContaDoCedente& c)
{
    return MesmoNumero(b.agencia, {c.agencia, c.agencia + c.agenciaDigito}) &&
           (b.codigoCedente ? MesmoCodigo(b.conta, c)
                            : MesmoNumero(b.conta, {c.conta, c.conta + c.contaDigito}));
}

// "da agência 0123 conta 0012345", "do código do cedente 3141592": a branch the file leaves out is
// not named.
QString DescreverBeneficiario(const QString& agencia, const QString& conta, bool codigoCedente)
{
    const QString numero =
        (codigoCedente ? QStringLiteral("código do cedente ") : QStringLiteral("conta ")) + conta;
    if (agencia.trimmed().isEmpty())
        return (codigoCedente ? QStringLiteral("do ") : QStringLiteral("da ")) + numero;
    return QStringLiteral("da agência ") + agencia + QLatin1Char(' ') + numero;
}

// The receivables looked up in one query. The numbers have no index of their own, so each query
// reads the account's receivables whole: few queries of many numbers each (a statement of some
// hundred kilobytes at most, far below the server's packet limit).
constexpr int NumerosPorConsulta = 5000;

// The titles settled in one unit of work: few enough that their receivables stay locked only
// briefly for the other workstations.
constexpr std::size_t TitulosPorUnidade = 200;

// An amount as "#,##0.00" shows it: to the cent with the halves up, as the boleto issued for the
// receivable took its value (10,125 is the boleto's 10,13, where the file fields' rounding to the
// even neighbour would report 10,12).
QString ValorBaixa(boleto::Decimal v)
{
    return boleto::FormatarValor(
        boleto::Decimal::deCentavos(Dinheiro::deMilionesimos(v.milionesimos()).centavos()));
}

// An amount as an SQL number: its exact digits with a point ("300.1", "40", "0"), as ValorSql
// writes a double, but of the value itself.
QString ValorSqlExato(boleto::Decimal v)
{
    return v.texto(QLatin1Char('.'));
}

// The settlement date as DataSql writes the date's dd/MM/yyyy text ('yyyy-MM-dd'), without
// writing the text and reading it back, for a date of four-digit year; any other as DataSql.
QString DataDaBaixaSql(const QDate& data)
{
    const int ano = data.year();
    if (!data.isValid() || ano < 1000 || ano > 9999)
        return DataSql(data.toString(QStringLiteral("dd/MM/yyyy")));
    char literal[] = "'aaaa-mm-dd'";
    const auto escrever = [&literal](int posicao, int valor, int digitos) {
        for (int i = digitos - 1; i >= 0; --i, valor /= 10)
            literal[posicao + i] = char('0' + valor % 10);
    };
    escrever(1, ano, 4);
    escrever(6, data.month(), 2);
    escrever(9, data.day(), 2);
    return QString::fromLatin1(literal, qsizetype(sizeof literal) - 1);
}

// An amount column's value as the exact decimal of its text (the server's plain "-123.4500"),
// anything the exact reading does not take (an exponent form, a value past the decimal's range)
// from the double it stands for. An empty or null column is zero.
boleto::Decimal ValorDaColuna(const QString& texto)
{
    if (const std::optional<boleto::Decimal> exato = boleto::Decimal::deTexto(texto))
        return *exato;
    return boleto::Decimal::deDouble(texto.toDouble());
}

// Amounts compared as the system stores them, at four decimals.
bool MesmoValor(boleto::Decimal a, boleto::Decimal b)
{
    return a.emCasas(4) == b.emCasas(4);
}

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
    case toRetornoLiquidadoParcialmente:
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
    case toRetornoChequeCompensado:
    case toRetornoDebitoEmConta:
    case toRetornoLiquidacaoEmCondicionalEmCartorioComChequeDoProprioDevedor:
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
    const TZEDiTipoCobranca daConta = boleto_.Banco.TipoCobranca();
    const int bancoDaConta = boleto_.Banco.Numero();
    // The reading takes the beneficiary from the file: the account's is kept to compare with it.
    const ContaDoCedente cedente = ContaDe(boleto_.Cedente);
    boleto_.LerRetorno();
    // The reading takes its bank from the file's header; a file of another bank than the
    // account's is another account's, and its boleto numbers (counted per account) would settle
    // this account's receivables that happen to carry the same numbers.
    if (boleto_.Banco.TipoCobranca() != daConta)
        throw EZEDiBoleto(NomeUsuario + QStringLiteral(", o arquivo de retorno [") + p_.arquivo +
                          QStringLiteral("] é do banco ") + boleto::ZerosEsquerda(boleto_.Banco.Numero(), 3) +
                          QStringLiteral(" e a conta [") + p_.conta + QStringLiteral("] é do banco ") +
                          boleto::ZerosEsquerda(bancoDaConta, 3) +
                          QStringLiteral(", nenhum título foi baixado !!!"));
    // Boleto numbers are counted per account, too: a file of another account of the same bank
    // would settle this account's receivables of the same numbers. Where the bank's file names
    // its beneficiary it must be this account; a bank's file that does not name it is settled as
    // before. The branch and account say it plainly; a beneficiary code, which accounts keep in
    // more than one way, is compared only in a file that names no account.
    const auto& nomeados = boleto_.BeneficiariosRetorno;
    const bool nomeiaConta =
        std::any_of(nomeados.begin(), nomeados.end(), [](const auto& b) { return !b.codigoCedente; });
    for (const auto& b : nomeados)
        if ((!nomeiaConta || !b.codigoCedente) && !MesmoBeneficiario(b, cedente))
            throw EZEDiBoleto(
                NomeUsuario + QStringLiteral(", o arquivo de retorno [") + p_.arquivo +
                QStringLiteral("] é ") + DescreverBeneficiario(b.agencia, b.conta, b.codigoCedente) +
                QStringLiteral(" e a conta [") + p_.conta + QStringLiteral("] é ") +
                DescreverBeneficiario(cedente.agencia,
                                      b.codigoCedente
                                          ? cedente.codigo
                                          : cedente.conta + (cedente.contaDigito.isEmpty()
                                                                 ? QString()
                                                                 : QLatin1Char('-') + cedente.contaDigito),
                                      b.codigoCedente) +
                QStringLiteral(", nenhum título foi baixado !!!"));
    // What the reading found wrong and read past heads the report, so the clerk can take it to the
    // bank.
    for (const QString& aviso : boleto_.AvisosRetorno)
        relatorio_ << QLatin1Char(' ') + aviso;
    const bool usarPrevisto = Settings().flag(QStringLiteral("baixausarvalorprevisto"));
    TZEDiBanco& banco = boleto_.Banco;
    // A bank whose return lines carry no occurrence leaves every title with the type it was made
    // with: there the value received is all that says a title was paid.
    const auto& retorno400 = banco.BancoClass().Descricao().retorno400;
    const bool semOcorrencia = boleto_.LayoutRemessa == c400 && retorno400 && retorno400->semOcorrencia;
    titulos_.clear();
    titulos_.reserve(boleto_.ListadeBoletos.size());
    for (const auto& titulo : boleto_.ListadeBoletos) {
        TituloLido t;
        t.numero = NumeroBoletoRetorno(titulo->NossoNumero());
        // A bank that names no code for an occurrence outside its table (bank 637 refuses to)
        // leaves the code and its text empty: one such line does not stop the whole file.
        const auto semRecusa = [](auto&& conversao) {
            try {
                return conversao();
            } catch (const BoletoError&) {
                return QString();
            }
        };
        t.codigo = semRecusa([&] { return banco.TipoOcorrenciaToCod(titulo->OcorrenciaOriginal.Tipo); });
        t.ocorrencia =
            semRecusa([&] { return banco.TipoOcorrenciaToDescricao(titulo->OcorrenciaOriginal.Tipo); });
        t.motivos = titulo->DescricaoMotivoRejeicaoComando.join(QString())
                        .remove(QLatin1Char('\r'))
                        .remove(QLatin1Char('\n'));
        t.recebido = titulo->ValorRecebido;
        t.juros = titulo->ValorMoraJuros;
        t.tarifa = titulo->ValorDespesaCobranca;
        t.dataBaixa = p_.usarDataCredito ? titulo->DataCredito : titulo->DataOcorrencia;
        // Only a line that says the title was paid may stand for its expected value: a
        // confirmation, a rejection or a protest carries no money, and settling on it would mark
        // the receivable received and reconciled with nothing in the account.
        const bool pagamento = semOcorrencia ? titulo->ValorRecebido.positivo()
                                             : OcorrenciaDePagamento(titulo->OcorrenciaOriginal.Tipo);
        t.zerado = (!t.recebido.positivo() && (!usarPrevisto || !pagamento)) ||
                   (banco.Numero() == 1 && t.codigo == QLatin1String("02"));
        // A value on a line that is no payment (an entry confirmed with the title's value, a
        // tariff, a protest) is not money received for the title: it stays open, and the report
        // says why.
        t.semPagamento = !t.zerado && !pagamento;
        titulos_.push_back(std::move(t));
    }
    localizar();
}

void TBaixaRetornoBanco::localizar()
{
    recebiveis_.clear();
    QStringList numeros;
    QSet<QString> vistos;
    for (const TituloLido& t : titulos_)
        if (!vistos.contains(t.numero)) {
            vistos.insert(t.numero);
            numeros << t.numero;
        }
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
                                ValorDaColuna(l[6].value_or(QString()))});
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
    for (std::size_t inicio = 0; inicio < titulos_.size(); inicio += TitulosPorUnidade)
        baixarTrecho(inicio, std::min(titulos_.size(), inicio + TitulosPorUnidade));
}

TBaixaRetornoBanco::Desfecho TBaixaRetornoBanco::desfecho(const TituloLido& t,
                                                          const QSet<QString>& baixadosNaUnidade) const
{
    const auto achado = recebiveis_.constFind(t.numero);
    if (t.zerado || t.semPagamento)
        return Desfecho::Zerado;
    if (achado == recebiveis_.constEnd())
        return Desfecho::NaoLocalizado;
    if (achado->tipo == QLatin1String("4") || baixadosNaUnidade.contains(t.numero))
        return Desfecho::JaBaixado;
    if (!t.dataBaixa.isValid())
        return Desfecho::SemData;
    return Desfecho::Baixado;
}

void TBaixaRetornoBanco::baixarTrecho(std::size_t inicio, std::size_t fim)
{
    // The titles of the stretch are settled in one unit of work, each only while its receivable
    // is still open: the open ones are locked and settled by one statement, then their entries
    // are written title by title. What the unit found is reported once it is written, in file
    // order. When a title's entries fail, the titles before it are settled again on their own and
    // reported, and the failure passes on: the run stops where settling title by title would have
    // stopped. A failure of the unit's own statements settles none of its titles.
    std::vector<Desfecho> desfechos(fim - inicio);
    std::vector<int> novos(fim - inicio, 0);
    std::size_t atual = inicio;
    const auto escrever = [&](std::size_t ate) {
        RunInTransaction(*ConexaoRede(), [&] {
            atual = inicio;
            // What each title comes to, a receivable settled by an earlier title of the unit
            // counting as settled.
            QSet<QString> baixadosNaUnidade;
            QStringList candidatos;
            for (std::size_t i = inicio; i < ate; ++i) {
                const TituloLido& t = titulos_[i];
                desfechos[i - inicio] = desfecho(t, baixadosNaUnidade);
                novos[i - inicio] = 0;
                if (desfechos[i - inicio] == Desfecho::Baixado) {
                    baixadosNaUnidade.insert(t.numero);
                    candidatos << recebiveis_.value(t.numero).recno;
                }
            }
            // The receivables still open are locked; one claimed by another run since it was
            // looked up is left as it is and reported settled.
            const QSet<QString> abertos = abertosTravados(candidatos);
            // The statement's three lists, each written straight into its text.
            QString chaves, datas, valores;
            int aBaixar = 0;
            // A unit whose titles were all settled on one day (as a return's usually are) writes
            // that day to all of them, without a case on every row.
            QString dataUnica;
            bool umaData = true;
            for (std::size_t i = inicio; i < ate; ++i) {
                if (desfechos[i - inicio] != Desfecho::Baixado)
                    continue;
                const TituloLido& t = titulos_[i];
                const Recebivel& r = recebiveis_[t.numero];
                if (!abertos.contains(r.recno)) {
                    desfechos[i - inicio] = Desfecho::JaBaixado;
                    continue;
                }
                if (aBaixar++ > 0)
                    chaves += u',';
                chaves += r.recno;
                const QString data = DataDaBaixaSql(t.dataBaixa);
                if (aBaixar == 1)
                    dataUnica = data;
                else if (data != dataUnica)
                    umaData = false;
                datas.append(QLatin1String(" when "))
                    .append(r.recno)
                    .append(QLatin1String(" then "))
                    .append(data);
                valores.append(QLatin1String(" when "))
                    .append(r.recno)
                    .append(QLatin1String(" then "))
                    .append(ValorSqlExato(valorDaBaixa(t, r)));
            }
            if (aBaixar > 0)
                ConexaoRede()->execute("update recpag set tipo=4,conciliado='SIM',datapagamento=" +
                                       (umaData ? dataUnica : "case recno" + datas + " end") +
                                       ",valorreal=case recno" + valores + " end where recno in (" + chaves +
                                       ") and tipo='2'");
            // Each settled receivable's tariff and interest entries, in file order.
            for (atual = inicio; atual < ate; ++atual)
                if (desfechos[atual - inicio] == Desfecho::Baixado)
                    novos[atual - inicio] =
                        lancarEntradas(titulos_[atual], recebiveis_[titulos_[atual].numero]);
        });
    };
    try {
        escrever(fim);
    } catch (...) {
        const std::exception_ptr erro = std::current_exception();
        const std::size_t falhou = atual;
        if (falhou > inicio) {
            escrever(falhou);
            relatarTrecho(inicio, falhou, desfechos, novos);
        }
        std::rethrow_exception(erro);
    }
    relatarTrecho(inicio, fim, desfechos, novos);
}

void TBaixaRetornoBanco::relatarTrecho(std::size_t inicio, std::size_t fim,
                                       const std::vector<Desfecho>& desfechos, const std::vector<int>& novos)
{
    for (std::size_t i = inicio; i < fim; ++i) {
        const TituloLido& t = titulos_[i];
        const auto achado = recebiveis_.constFind(t.numero);
        switch (desfechos[i - inicio]) {
        case Desfecho::Zerado:
            relatorio_ << (t.semPagamento ? QStringLiteral(" OCORRÊNCIA SEM PAGAMENTO, TÍTULO NÃO BAIXADO")
                                          : QStringLiteral(" VALOR RECEBIDO ZERADO"))
                       << QStringLiteral(" Título no arquivo de retorno número : ") + t.numero;
            detalhes(t);
            if (achado == recebiveis_.constEnd())
                relatorio_ << QStringLiteral(" Título não encontrado no contas a receber / recebido");
            else
                relatorio_ << QStringLiteral(" Documento no sistema :") + achado->documento
                           << QStringLiteral(" Valor previsto no sistema :") +
                                  ValorSqlExato(achado->valorPrevisto)
                           << QStringLiteral(" Cliente :") + achado->cliente;
            relatorio_ << QStringLiteral(" OBS: para qualquer dúvida, verifique a situação com o seu banco!")
                       << QStringLiteral(" ");
            break;
        case Desfecho::NaoLocalizado:
            relatorio_ << QStringLiteral(" Não localizado boleto número ") + t.numero;
            detalhes(t);
            relatorio_ << QStringLiteral(" ");
            break;
        case Desfecho::JaBaixado:
            recebiveis_[t.numero].tipo = QStringLiteral("4");
            relatarBaixado(t, *achado);
            break;
        case Desfecho::SemData:
            // A settlement needs the day the money came in; without it the receivable stays open.
            relatorio_ << QStringLiteral(" Localizado Boleto número:") + t.numero
                       << QStringLiteral("    Documento: ") + achado->documento;
            detalhes(t);
            relatorio_ << (p_.usarDataCredito
                               ? QStringLiteral("    Título sem data de crédito no arquivo, não baixado")
                               : QStringLiteral("    Título sem data de ocorrência no arquivo, não baixado"))
                       << QString();
            break;
        case Desfecho::Baixado:
            recebiveis_[t.numero].tipo = QStringLiteral("4");
            relatarBaixa(t, *achado);
            ++baixados_;
            lancamentos_ += novos[i - inicio];
            break;
        }
        if (p_.detalhado && OcorrenciasTotalizadas().contains(t.codigo))
            ++totais_[t.codigo];
    }
}

boleto::Decimal TBaixaRetornoBanco::valorDaBaixa(const TituloLido& t, const Recebivel& r) const
{
    const bool comJuros = !p_.jurosPlano.isEmpty() && !p_.jurosCentro.isEmpty();
    if (!(comJuros && t.juros.positivo()) && t.recebido.positivo())
        return t.recebido;
    return r.valorPrevisto;
}

QSet<QString> TBaixaRetornoBanco::abertosTravados(const QStringList& recnos)
{
    QSet<QString> abertos;
    if (recnos.isEmpty())
        return abertos;
    const ResultSet linhas =
        ConexaoRede()->query("select recno from recpag where recno in (" + recnos.join(',') +
                             ") and tipo='2' order by recno for update");
    for (const auto& l : linhas.rows)
        abertos.insert(l[0].value_or(QString()));
    return abertos;
}

int TBaixaRetornoBanco::lancarEntradas(const TituloLido& t, const Recebivel& r)
{
    const bool comJuros = !p_.jurosPlano.isEmpty() && !p_.jurosCentro.isEmpty();
    const bool comTarifa = !p_.tarifaPlano.isEmpty() && !p_.tarifaCentro.isEmpty();
    int novos = 0;
    if (comTarifa && t.tarifa.positivo()) {
        lancar(r, t.numero, t.tarifa, QStringLiteral("3"), p_.tarifaPlano, p_.tarifaCentro,
               QStringLiteral("Tarifa Bancária lançada por Baixa Automática"));
        ++novos;
    }
    if (comJuros && t.juros.positivo()) {
        lancar(r, t.numero, t.juros, QStringLiteral("4"), p_.jurosPlano, p_.jurosCentro,
               QStringLiteral("Juros pago por cliente lançada por Baixa Automática"));
        ++novos;
    }
    return novos;
}

void TBaixaRetornoBanco::relatarBaixa(const TituloLido& t, const Recebivel& r)
{
    const bool comJuros = !p_.jurosPlano.isEmpty() && !p_.jurosCentro.isEmpty();
    relatorio_ << QStringLiteral(" Localizado Boleto número:") + t.numero
               << QStringLiteral("    Documento: ") + r.documento;
    detalhes(t);
    if (!MesmoValor(t.recebido, r.valorPrevisto) && t.recebido.positivo())
        relatorio_ << QStringLiteral("    Valor recebido diferente do previsto: ") + ValorBaixa(t.recebido);
    relatorio_ << QString();
    if (!(comJuros && t.juros.positivo()) && !t.recebido.positivo())
        relatorio_ << QStringLiteral("    Utilizado o valor previsto [") + ValorBaixa(r.valorPrevisto) +
                          QStringLiteral("], pois o campo valor recebido no arquivo está 0");
}

void TBaixaRetornoBanco::lancar(const Recebivel& r, const QString& numero, boleto::Decimal valor,
                                const QString& tipo, const QString& plano, const QString& centro,
                                const QString& historico)
{
    QString documento;
    ProximoNumeroDocumento(r.empresa, QStringLiteral("DC"), QStringLiteral("recpag"), QString(), documento);
    const QString hoje = DataSql(DataHoje().toString("dd/MM/yyyy"));
    const QString quantia = ColocarAspas(ValorSqlExato(valor));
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
