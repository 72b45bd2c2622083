/*
 * Turns receivable entries into bank boletos in two stages joined by a work table.
 * GerarBoletoContasMarcadas checks the chosen entries, writes them to that table and opens the
 * boleto form; EmitirBoletosContas reads the table back through MontarTitulosBoleto, which builds
 * the engine's account holder and titles, and then prints, saves a PDF or writes a remittance. The
 * marks in EstadoVariaveis().CbMarca feed both stages. A remittance goes through
 * GravarRemessaContas, which records its titles in remessaboleto, and DeixarDeForaEnviados reads
 * those records to keep the same titles out of the next one.
 */
#include "finance/ui/emissao_boletos.h"

#include "finance/boletos_contas.h"

#include "boleto/engine/boleto.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/titulo.h"
#include "boleto/print/boleto_fc_fortes.h"
#include "boleto/receivables/dados_banco_conta.h"
#include "boleto/receivables/janelas_boleto.h"

#include "core/business/dinheiro.h"
#include "core/config/config_flags.h"
#include "core/config/settings.h"
#include "core/config/settings_files.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/services/progresso.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/transaction.h"
#include "schema/declaracao_tabela.h"
#include "schema/table_registry.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QWidget>

#include <utility>

namespace {

// The work table is created, filled and read through this one choice of connection; code that
// picked its own could look for the table in a different database from the one that holds it.
Connection& TrabalhoBoletos()
{
    return ConexaoLocalOuRede(QvDbGlobal().Tmp, QvDbGlobal().Rede);
}

// Columns are matched by name without regard to case. An unknown column and a null value both come
// back as empty text, so a misspelt name raises no error. The row index is not checked: the caller
// must know that the row exists.
QString ValorDaLinha(const ResultSet& r, int linha, const QString& nome)
{
    for (size_t i = 0; i < r.columns.size(); ++i)
        if (r.columns[i].name.compare(nome, Qt::CaseInsensitive) == 0)
            return r.rows[linha][i].value_or(QString());
    return {};
}

// Cuts at the first hyphen and trims both halves, so "1234-5" gives "1234" as the number and "5"
// as the check digit.
std::pair<QString, QString> NumeroDigitoBoleto(const QString& texto)
{
    const int traco = int(texto.indexOf('-'));
    if (traco < 0)
        return {QString(), texto.trimmed()};
    return {texto.left(traco).trimmed(), texto.mid(traco + 1).trimmed()};
}

// The characters in sinais are removed one by one wherever they occur, not as a sequence:
// "123.456-7" with ".-" becomes "1234567".
QString SemSinais(QString texto, const QString& sinais)
{
    for (const QChar c : sinais)
        texto.remove(c);
    return texto.trimmed();
}

// The work table is made when missing; making it anew would lose the titles the form holds.
void GarantirTrabalho(Connection& trabalho)
{
    if (!ExisteTabela(trabalho, TabelaTrabalhoBoleto()))
        (void)CriarTabelaRegistrada("CriaTmpBoleto", &trabalho);
}

} // namespace

// Codes 1, 2, 3 and 5 have their own kind, compared after trimming; anything else, an empty field
// included, falls through to tcDescontada.
TZEDiCaracTitulo CaracteristicaDaModalidade(const QString& modalidade)
{
    const QString m = modalidade.trimmed();
    if (m == "1")
        return tcSimples;
    if (m == "2")
        return tcVinculada;
    if (m == "3")
        return tcCaucionada;
    if (m == "5")
        return tcVendor;
    return tcDescontada;
}

// The names are compared with their exact case. Empty or unknown text gives lPadrao, which
// EmitirBoletosContas relies on when it has no layout to pass.
TZEDiBoletoLayOut LayoutDoTexto(const QString& layout)
{
    const QString l = layout.trimmed();
    if (l == "lCarne")
        return lCarne;
    if (l == "lFatura")
        return lFatura;
    if (l == "lPadraoEntrega")
        return lPadraoEntrega;
    return lPadrao;
}

// For a bank with prefix "AB", batch 12 on 5 March 2024 gives "AB12050324.rem"; a bank without a
// prefix gives "Remessa12.rem", with no date in it. The batch number is not padded, so names
// differ in length.
QString NomeArquivoRemessa(int banco, qint64 lote, const QDate& dia)
{
    const QString prefixo = PrefixoRemessa(banco);
    if (prefixo.isEmpty())
        return "Remessa" + QString::number(lote) + ".rem";
    return prefixo + QString::number(lote) + dia.toString("ddMMyy") + ".rem";
}

// Draws the account's next batch number, counting a null as 0 so that the first one is 1. Passing
// the new value through last_insert_id makes MySQL remember it for this connection, so it is read
// back without a second query that might see another user's increment. Returns 0 when no account
// row matches, which callers must treat as a failure.
qint64 AvancarLoteRemessa(Connection& conexao, const QString& conta)
{
    if (conexao.execute(
            "update conta set numeroLote=last_insert_id(coalesce(numeroLote,0)+1) where clienteconta=" +
            ColocarAspas(conta)) == 0)
        return 0;
    return qint64(conexao.lastInsertId());
}

// If "AB12.rem" is taken, tries "AB12_2.rem", then "AB12_3.rem" and so on. The answer holds only
// for the moment of the check; the exclusive creation in GravarArquivoNovoDaRemessa is what
// settles a race for the name.
QString NomeLivreDaRemessa(const QString& pasta, const QString& nome)
{
    const QDir d(pasta);
    if (!QFileInfo::exists(d.filePath(nome)))
        return nome;
    const QFileInfo info(nome);
    const QString tronco = info.completeBaseName();
    const QString extensao = info.suffix().isEmpty() ? QString() : "." + info.suffix();
    for (int n = 2;; ++n) {
        const QString outro = tronco + "_" + QString::number(n) + extensao;
        if (!QFileInfo::exists(d.filePath(outro)))
            return outro;
    }
}

namespace {
// A remittance never takes the place of a file already in the folder: that file may be another
// account's remittance the bank has not received yet. The file is created new or not at all, and
// a write cut short leaves nothing behind.
void GravarArquivoNovoDaRemessa(const QString& nome, const QByteArray& bytes, QString& escrito)
{
    QFile arquivo(nome);
    // NewOnly makes the existence check and the creation a single step, so a file that appears in
    // between is not overwritten. Unbuffered sends the bytes straight to the system, so a full
    // disk shows in the result of write rather than at closing.
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
        // This check only selects the message; the open has already failed.
        if (QFileInfo::exists(nome))
            throw EZEDiBoleto(NomeUsuario + ", o arquivo de remessa " + nome +
                              " já existe e não será substituído, nenhum arquivo de lote foi gerado !!!");
        throw EZEDiBoleto("Não foi possível gravar o arquivo de remessa " + nome + ": " +
                          arquivo.errorString());
    }
    // Set after the file is created and before anything is written. A failed open leaves it empty,
    // so the caller does not delete someone else's file, while a failed write leaves the name the
    // caller needs to remove the partial one.
    escrito = nome;
    // Remittances carry the payers' data: the file is the owner's alone.
    if (!arquivo.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        arquivo.write(bytes) != bytes.size())
        throw EZEDiBoleto("Não foi possível gravar o arquivo de remessa " + nome + ": " +
                          arquivo.errorString());
}
} // namespace

// Expects a boleto already filled by MontarTitulosBoleto for the same account. Returns the full
// name of the file written, and on failure throws after removing that file.
QString GravarRemessaContas(Connection& rede, TZEDiBoleto& boleto, const QString& conta, const QString& pasta,
                            const QDate& dia)
{
    // The batch number and the file stand or fall together: a remittance the engine refuses, or a
    // file that cannot be written, gives the number back; a unit run again removes the file its
    // earlier run wrote under the number that run drew.
    QString escrito;
    try {
        RunInTransaction(rede, [&] {
            // The name is cleared as the file is removed. If this run then fails before creating
            // its own file, the handler below has no old name left to delete.
            if (!escrito.isEmpty())
                QFile::remove(std::exchange(escrito, QString()));
            const qint64 lote = AvancarLoteRemessa(rede, conta);
            if (lote <= 0)
                throw EZEDiBoleto(NomeUsuario + ", a conta [" + conta +
                                  "] dos boletos não está cadastrada !!!");
            // The result is not checked here: if the folder cannot be made, creating the file in
            // it fails and the error is raised there.
            QDir().mkpath(pasta);
            boleto.DirArqRemessa = pasta;
            // The batch number is the account's own: another account (of another bank, or of
            // this one) may have left a file of the same name, which then keeps it.
            boleto.NomeArqRemessa = NomeLivreDaRemessa(
                pasta, NomeArquivoRemessa(int(TextoParaInteiro(CodigoBancoDaConta(conta))), lote, dia));
            // The bytes first, then the file: a bank that fixes its file's name itself names it
            // here, and a name already taken stops the remittance instead of replacing the file.
            QBuffer memoria;
            memoria.open(QIODevice::WriteOnly);
            const QString nome = boleto.GerarRemessaStream(int(lote), memoria);
            GravarArquivoNovoDaRemessa(nome, memoria.data(), escrito);
            // Each title the file carries is marked as sent in the same unit, so the next
            // remittance of the same selection leaves it out.
            for (const auto& t : boleto.ListadeBoletos)
                rede.execute(
                    "insert into remessaboleto (ClienteConta,NossoNumero,NumeroLote,DataHora,Operador) "
                    "values (" +
                    ColocarAspas(conta) + "," + ColocarAspas(t->NossoNumero()) + "," + QString::number(lote) +
                    ",now()," + ColocarAspas(NomeUsuario) + ")");
        });
    } catch (...) {
        // This also covers a failure after the file was complete, such as a refused insert or
        // commit. Without it a file would stay in the folder whose titles are not marked as sent
        // and whose number may be drawn again.
        if (!escrito.isEmpty())
            QFile::remove(escrito);
        throw;
    }
    return escrito;
}

// Removes the titles already sent for this account and returns how many were dropped. With five
// titles of which two were sent, the other three are renumbered 1 of 3, 2 of 3 and 3 of 3, and the
// result is 2.
int DeixarDeForaEnviados(Connection& rede, const QString& conta, TZEDiBoleto& boleto)
{
    QSet<QString> enviados;
    for (const auto& l :
         rede.query("select NossoNumero from remessaboleto where ClienteConta=" + ColocarAspas(conta)).rows)
        enviados.insert(l[0].value_or(QString()));
    auto& lista = boleto.ListadeBoletos;
    const auto antes = lista.size();
    // The comparison is by exact text. It matches because GravarRemessaContas stores the value of
    // this same NossoNumero() call, so a change to its format would make titles already sent look
    // new.
    std::erase_if(lista, [&](const auto& t) { return enviados.contains(t->NossoNumero()); });
    const int total = int(lista.size());
    // The instalment numbers were given over the whole work table, so they must be counted again
    // once titles have left the list.
    for (int i = 0; i < total; ++i) {
        lista[size_t(i)]->SetParcela(i + 1);
        lista[size_t(i)]->SetTotalParcelas(total);
    }
    return int(antes - lista.size());
}

// Fills the account holder from the account record and adds one title for each row of the work
// table. Returns the account, or empty text when the table has no rows; an account that is not
// registered throws.
QString MontarTitulosBoleto(Connection& rede, Connection& trabalho, const QString& tabela,
                            TZEDiBoleto& boleto, const OpcoesTitulos& o)
{
    const ResultSet linhas = trabalho.query("select * from " + tabela);
    if (linhas.rows.empty())
        return {};
    // The account is taken from the first row and applied to every title, so the work table must
    // hold entries of a single account.
    const QString conta = ValorDaLinha(linhas, 0, "clienteconta");
    const ResultSet c = rede.query("select * from conta where clienteconta=" + ColocarAspas(conta));
    if (c.rows.empty())
        throw EZEDiBoleto(NomeUsuario + ", a conta [" + conta + "] dos boletos não está cadastrada !!!");
    const auto contaCampo = [&c](const QString& nome) { return ValorDaLinha(c, 0, nome); };
    const int banco = int(TextoParaInteiro(CodigoBancoDaConta(conta)));
    // Comes before the titles are built, because the loop reads the collection type back to choose
    // the wallet, and the interest rule is asked of this same bank object.
    boleto.Banco.SetTipoCobranca(TipoCobrancaDaConta(conta, boleto));
    TZEDiCedente& ced = boleto.Cedente;
    ced.CaracTitulo = CaracteristicaDaModalidade(contaCampo("modalidadecobrancaoutros"));
    const QString documento = SomenteNumeros(contaCampo("cpfcnpj"));
    // Eleven digits are a CPF, so a person; any other length, an empty field included, counts as a
    // company.
    ced.SetTipoInscricao(documento.size() == 11 ? pFisica : pJuridica);
    ced.Nome = contaCampo("nomecedente");
    ced.SetCNPJCPF(contaCampo("cpfcnpj"));
    ced.Modalidade = contaCampo("modalidadecobrancacedente");
    const auto [agencia, digitoAgencia] = NumeroDigitoBoleto(contaCampo("agencia"));
    ced.SetAgencia(agencia);
    ced.AgenciaDigito = digitoAgencia;
    const auto [numeroConta, digitoConta] = NumeroDigitoBoleto(contaCampo("numeroconta"));
    ced.SetConta(numeroConta);
    ced.ContaDigito = digitoConta;
    if (banco == 756)
        ced.DigitoVerificadorAgenciaConta = "0";
    ced.CodigoCedente = contaCampo("codigocedente");
    ced.Convenio = contaCampo("convenio");
    // Agency and account lose their hyphens while the holder's code goes in as stored: agency
    // "1234-5", code "678" and account "9012-3" give "1234567890123".
    ced.CodigoTransmissao = SomenteNumeros(contaCampo("agencia")) + contaCampo("codigocedente") +
                            SomenteNumeros(contaCampo("numeroconta"));
    const ResultSet empresa =
        rede.query("select endereco,bairro,cep,siglaestado,telefone from empresa where descricao=" +
                   ColocarAspas(contaCampo("empresa")));
    // A company that is not found is no error: the address fields simply keep what they had.
    if (!empresa.rows.empty()) {
        ced.Logradouro = SomenteLetrasNumeros(empresa.rows[0][0].value_or(QString()));
        ced.Bairro = SomenteLetrasNumeros(empresa.rows[0][1].value_or(QString()));
        ced.CEP = empresa.rows[0][2].value_or(QString());
        ced.UF = empresa.rows[0][3].value_or(QString());
        ced.Telefone = empresa.rows[0][4].value_or(QString());
    }
    // Starts from an empty list, so filling the same boleto twice does not double its titles.
    boleto.ListadeBoletos.clear();
    const int total = int(linhas.rows.size());
    const double juros = contaCampo("jurosmora").toDouble();
    const double multa = contaCampo("Multa").toDouble();
    const int limite = contaCampo("diaslimiteretorno").toInt();
    const int protesto = contaCampo("DiasProtesto").toInt();
    // A bank whose only interest code is "2", the monthly rate, takes no interest by the day: its
    // titles carry the account's monthly rate itself, and one without interest carries a rate of 0.
    const bool somenteTaxaMensal = boleto.Banco.GetCodigosMoraAceitos() == QLatin1String("2");
    for (int i = 0; i < total; ++i) {
        const auto v = [&](const QString& nome) { return ValorDaLinha(linhas, i, nome); };
        TZEDiTitulo& t = *boleto.CriarTituloNaLista();
        t.SetParcela(i + 1);
        t.SetTotalParcelas(total);
        // Only the first ten characters are read, which drops a time part: "2024-03-05 00:00:00"
        // becomes 5 March 2024. The due date also anchors the payment limit, protest, interest and
        // fine dates below.
        const QDate vencimento = QDate::fromString(v("datavencimento").left(10), Qt::ISODate);
        t.SetVencimento(vencimento);
        t.DataDocumento = QDate::fromString(v("datadocumento").left(10), Qt::ISODate);
        // Skips the first two characters, takes up to twelve and keeps their digits: "AB123/4"
        // gives "1234".
        t.NumeroDocumento = SomenteNumeros(v("documento").mid(2, 12));
        t.EspecieDoc =
            contaCampo("especie").trimmed().isEmpty() ? QStringLiteral("DM") : contaCampo("especie");
        t.EspecieMod = "R$";
        t.Aceite = contaCampo("aceite").trimmed() == "S" ? atSim : atNao;
        // A limit of zero or less sets no last payment date; with 30, a title due on 1 March can
        // be paid until 31 March.
        if (limite > 0)
            t.DataLimitePagto = vencimento.addDays(limite);
        // For cobBancoDoNordeste the wallet depends on the purpose: a remittance carries the
        // account's modality code, while a printed boleto carries the ordinary wallet.
        t.SetCarteira(o.remessa && boleto.Banco.TipoCobranca() == cobBancoDoNordeste
                          ? contaCampo("modalidadecobrancaoutros")
                          : contaCampo("carteira"));
        t.DataProcessamento = QDateTime(o.hoje, QTime(0, 0));
        t.SetNossoNumero(v("numerodocumento").trimmed());
        const double valor = v("valorprevisto").toDouble();
        // Passing through whole cents gives the title an exact decimal amount instead of the
        // binary approximation held by the double.
        t.SetValorDocumento(Decimal::deCentavos(Dinheiro::deDouble(valor).centavos()));
        const QString cliente = v("cliente");
        const ResultSet s =
            rede.query("select nome,cgc,cpf,endereco,numero,bairro,cidade,uf,cep,Extra2 from cliente "
                       "where fantasia=" +
                       ColocarAspas(cliente) + " limit 1");
        // The payer is found by trade name. When there is no match the title is still created,
        // with the payer's fields left as the engine made them.
        if (!s.rows.empty()) {
            const auto sv = [&s](int k) { return s.rows[0][k].value_or(QString()); };
            t.Sacado.NomeSacado = sv(0);
            // The company number comes first; the personal one is used only when the former is
            // empty after cleaning.
            QString inscricao = SemSinais(sv(1), "/-");
            if (inscricao.isEmpty())
                inscricao = SemSinais(sv(2), ".-");
            t.Sacado.Pessoa = SomenteNumeros(inscricao).size() == 11 ? pFisica : pJuridica;
            t.Sacado.CNPJCPF = inscricao;
            t.Sacado.Logradouro = SomenteLetrasNumeros(sv(3));
            t.Sacado.Numero = sv(4);
            t.Sacado.Bairro = SomenteLetrasNumeros(sv(5));
            t.Sacado.Cidade = SomenteLetrasNumeros(sv(6));
            t.Sacado.UF = sv(7);
            t.Sacado.CEP = SemSinais(sv(8), ".-");
            // A protest date is set only for customers flagged "S". With 5 protest days, a title
            // due on 10 March gets 15 March.
            if (sv(9).trimmed().toUpper() == "S")
                t.SetDataProtesto(vencimento.addDays(protesto));
        }
        t.LocalPagamento = contaCampo("localpagamento").trimmed().isEmpty()
                               ? QStringLiteral(u"Pagar preferêncialmente nas agências deste banco")
                               : contaCampo("localpagamento");
        // The two branches put different units in the same field: a percentage here, money per day
        // below. For 1000.00 at 3% a month the first stores 3 and the second 1.00. In the second
        // formula the percentage's division by 100 and the conversion to cents cancel out, so
        // neither appears. It needs 128 bits because both factors are in millionths: 1,000,000.00
        // at 10% already multiplies to 10^19, beyond a signed 64-bit integer.
        if (somenteTaxaMensal) {
            // The account's interest is already the month's percentage.
            t.CodigoMoraJuros = cjTaxaMensal;
            t.ValorMoraJuros = Decimal::deDouble(juros);
        } else {
            // The month's rate over 30 days, in cents, halves up.
            t.ValorMoraJuros = Decimal::deCentavos(DividirMeioAcima(
                __int128(Dinheiro::deDouble(valor).milionesimos()) * Dinheiro::deDouble(juros).milionesimos(),
                __int128(30) * Dinheiro::kEscala * Dinheiro::kEscala));
        }
        t.DataMoraJuros = vencimento.addDays(1);
        // The account's fine is a percentage of the title's value.
        t.CodigoMulta = cmPercentual;
        t.MultaValorFixo = false;
        t.PercentualMulta = Decimal::deDouble(multa);
        // Without a fine the percentage stays 0 and no fine date is set.
        if (multa > 0)
            t.DataMulta = vencimento.addDays(1);
        if (!contaCampo("codinstrucao1").trimmed().isEmpty())
            t.Instrucao1 = contaCampo("codinstrucao1");
        if (!contaCampo("codinstrucao2").trimmed().isEmpty())
            t.Instrucao2 = contaCampo("codinstrucao2");
        t.OcorrenciaOriginal.Tipo = toRemessaRegistrar;
        if (!o.instrucao.trimmed().isEmpty())
            t.Mensagem << o.instrucao;
        if (o.fantasia)
            t.Mensagem << SomenteLetrasNumeros("Nome Fantasia " + MaiusculasSql(cliente));
        if (!v("nf").trimmed().isEmpty())
            t.Mensagem << SomenteLetrasNumeros("Nota Fiscal " + SomenteNumeros(v("nf")));
    }
    // Runs after the loop because it works on the finished list. Printing keeps titles already
    // sent, so they can be printed again. The list may end up empty while the account is still
    // returned, which lets EmitirBoletosContas tell "all sent already" from "nothing selected".
    if (o.remessa && !ReenviarBoletosEnviados())
        DeixarDeForaEnviados(rede, conta, boleto);
    return conta;
}

namespace {

// The marked entries in the order the caller's listing shows them, as the boletos are numbered
// and their instalments counted; a marked entry the listing no longer shows goes last, in the
// order it was marked.
QStringList MarcadosNaOrdemDaLista(Connection& rede, const QString& sqlLista, const QStringList& marcados)
{
    QStringList ordem;
    const ResultSet r = rede.query(sqlLista);
    // With a listing of 7, 3, 9 and marks 9, 7, 5, the result is 7, 9, 5. Testing against the
    // result as well keeps an entry listed or marked twice from producing two boletos.
    for (int i = 0; i < int(r.rows.size()); ++i)
        if (const QString recno = ValorDaLinha(r, i, "recno");
            marcados.contains(recno) && !ordem.contains(recno))
            ordem << recno;
    for (const QString& m : marcados)
        if (!ordem.contains(m))
            ordem << m;
    return ordem;
}

} // namespace

// With marks, only the marked entries are used; without them, every row of the listing. The query
// must therefore supply the columns recno, clienteconta and formapagamento, since a missing one
// would read as empty text.
void GerarBoletoContasMarcadas(const QString& sqlLista, QWidget* chamador, bool mostrarLote)
{
    Connection& rede = QvDbGlobal().Rede;
    const QStringList marcas = EstadoVariaveis().CbMarca;
    QList<QPair<QString, QString>> pares;
    QStringList recnos;
    // The progress closes however the preparation ends, before any message and before the form.
    struct ProgressoAberto
    {
        // The destructor covers exits by exceptions not caught below. On the ordinary paths the
        // progress is closed by hand first, so closing runs again at the end and must tolerate
        // being repeated.
        ~ProgressoAberto() { fechar(); }
        static void fechar() { MostrarProgresso("fechar", "fechar", 0, 0, 0); }
    } progresso;
    try {
        // Three steps: the payment forms, the entries' checks, the work table.
        MostrarProgresso("Gerando Boletos", "Verificando forma de pagamento", 0, 3, 0);
        if (marcas.isEmpty()) {
            const ResultSet r = rede.query(sqlLista);
            for (int i = 0; i < int(r.rows.size()); ++i) {
                pares << qMakePair(ValorDaLinha(r, i, "clienteconta"), ValorDaLinha(r, i, "formapagamento"));
                recnos << ValorDaLinha(r, i, "recno");
            }
        } else {
            for (const QString& m : marcas) {
                const ResultSet r = rede.query("select clienteconta,formapagamento from recpag where recno=" +
                                               ColocarAspas(m));
                // An entry deleted since it was marked is passed over, so pares and recnos stay in
                // step.
                if (r.rows.empty())
                    continue;
                pares << qMakePair(r.rows[0][0].value_or(QString()), r.rows[0][1].value_or(QString()));
                recnos << m;
            }
        }
        MostrarProgresso("Gerando Boletos", "Verificando integridade dos dados", 0, 3, 0);
        // Refusals end the work before the work table is touched, so whatever it held from an
        // earlier preparation remains.
        if (const QStringList recusas = RecusaBoletos(rede, pares, !marcas.isEmpty()); !recusas.isEmpty()) {
            ProgressoAberto::fechar();
            for (const QString& recusa : recusas)
                MostrarMensagem(recusa, "Atenção", "OK", {.cor = Vermelho});
            return;
        }
        MostrarProgresso("Gerando Boletos", "Montando arquivo", 0, 3, 0);
        // Only the marks need sorting; without marks the numbers were read from the listing in its
        // own order.
        if (!marcas.isEmpty())
            recnos = MarcadosNaOrdemDaLista(rede, sqlLista, recnos);
        Connection& trabalho = TrabalhoBoletos();
        GarantirTrabalho(trabalho);
        MontarTrabalhoBoletos(rede, trabalho, TabelaTrabalhoBoleto(), recnos);
        ProgressoAberto::fechar();
    } catch (const SqlError& erro) {
        ProgressoAberto::fechar();
        MostrarMensagem(NomeUsuario + ", os boletos não foram preparados: " + erro.message(), "Atenção", "OK",
                        {.cor = Vermelho});
        return;
    }
    if (chamador)
        chamador->showMinimized();
    AbrirBoletoBancario(mostrarLote);
    // The caller's window ends up maximised whatever its size was before.
    if (chamador)
        chamador->showMaximized();
}

// One output is produced per call, the remittance taking precedence over the PDF and the PDF over
// the preview. With both mostrarBoletos and salvarPdf set, the file is saved and no preview
// appears.
void EmitirBoletosContas(bool mostrarBoletos, bool gerarRemessa, bool salvarPdf, const QString& instrucao,
                         const QString& arquivoPdf)
{
    if (!mostrarBoletos && !gerarRemessa && !salvarPdf) {
        MostrarMensagem(
            "Deve ser passado nos parâmetros como verdadeiro pelo menos uma  das opções visualizar,gerar "
            "remessa ou salvar em PDF!",
            "Atenção", "OK", {.cor = Vermelho});
        return;
    }
    Connection& rede = QvDbGlobal().Rede;
    Connection& trabalho = TrabalhoBoletos();
    QString pdf = arquivoPdf;
    try {
        GarantirTrabalho(trabalho);
        const QStringList marcas = EstadoVariaveis().CbMarca;
        // The table is filled here only when it is empty and there are marks, so titles already
        // prepared by the form are emitted as they stand.
        const bool vazia = trabalho.query("select count(*) from " + TabelaTrabalhoBoleto()).rows[0][0] == "0";
        if (!marcas.isEmpty() && vazia) {
            if (pdf.isEmpty()) {
                QDir().mkpath(PastaPrograma() + "/pdf");
                pdf = PastaPrograma() + "/pdf/boleto_" +
                      QDateTime::currentDateTime().toString("ddMMyyyyhhmmss") + ".pdf";
            }
            QFile::remove(pdf);
            // The entries go in document order rather than the order they were marked, and this
            // order is handed on to the work table.
            const ResultSet r = rede.query("select recno from recpag where recno in (" + ListaAspas(marcas) +
                                           ") order by documento");
            QStringList recnos;
            for (const auto& l : r.rows)
                recnos << l[0].value_or(QString());
            MontarTrabalhoBoletos(rede, trabalho, TabelaTrabalhoBoleto(), recnos);
        }
        TZEDiBoleto boleto;
        TZEDiBoletoFCFortes impressao;
        // The printer is given a pointer to boleto, which is declared first so that it is
        // destroyed last and outlives the printer.
        impressao.SetZEDiBoleto(&boleto);
        OpcoesTitulos o;
        o.instrucao = instrucao;
        o.fantasia = ConfigAtiva("boletofantasia");
        // This flag changes the titles themselves, not just the output: it affects the wallet and
        // leaves out titles already sent.
        o.remessa = gerarRemessa;
        o.hoje = QDate::currentDate();
        const QString conta = MontarTitulosBoleto(rede, trabalho, TabelaTrabalhoBoleto(), boleto, o);
        if (conta.isEmpty()) {
            MostrarMensagem(NomeUsuario + ", não exite nenhum registro marcado ou posicionado para geração!",
                            "Atenção", "OK", {.cor = Vermelho});
            return;
        }
        const ResultSet c =
            rede.query("select layoutboleto,layoutcnab from conta where clienteconta=" + ColocarAspas(conta));
        impressao.LayOut = LayoutDoTexto(c.rows.empty() ? QString() : c.rows[0][0].value_or(QString()));
        impressao.SetDirLogo(PastaPrograma() + "/btn/boletologo");
        // Checked before GravarRemessaContas so that an empty selection does not use up a batch
        // number or write a file without titles.
        if (gerarRemessa && boleto.ListadeBoletos.empty()) {
            MostrarMensagem(
                NomeUsuario +
                    ", todos os boletos selecionados já foram enviados ao banco em um lote anterior, "
                    "nenhum arquivo de lote foi gerado !!!",
                "Atenção", "OK", {.cor = Vermelho});
            return;
        }
        if (gerarRemessa) {
            // A layout text containing "400" selects c400; anything else, an empty field or a
            // missing account included, selects c240.
            boleto.LayoutRemessa =
                !c.rows.empty() && c.rows[0][1].value_or(QString()).contains("400") ? c400 : c240;
            const QString pasta = PastaPrograma() + "/txt";
            GravarRemessaContas(rede, boleto, conta, pasta, QDate::currentDate());
            MostrarMensagem(NomeUsuario + ", Arquivo de Lote Gerado com Sucesso na Pasta " + pasta + " !!!",
                            "Sucesso", "OK", {.cor = Verde});
            return;
        }
        if (salvarPdf) {
            impressao.Filtro = fiPDF;
            impressao.SetNomeArquivo(pdf);
            impressao.MostrarPreview = false;
            impressao.MostrarSetup = false;
        } else {
            // Preview and setup go together: both are shown or neither is.
            impressao.MostrarPreview = mostrarBoletos;
            impressao.MostrarSetup = mostrarBoletos;
        }
        impressao.Imprimir();
    } catch (const SqlError& erro) {
        // By the time a database error from a remittance arrives here, GravarRemessaContas has
        // already tried to remove its file, so only the message is left to do.
        MostrarMensagem(NomeUsuario + ", os boletos não foram emitidos: " + erro.message(), "Atenção", "OK",
                        {.cor = Vermelho});
    } catch (const BoletoError& erro) {
        MostrarMensagem(erro.Mensagem(), "Atenção", "OK", {.cor = Vermelho});
    }
}
