/*
 * Holds the rules registry forms share: filter conditions, list statements, new codes, saving, the
 * e-mail list and the reading of typed fields. FiltroCadastro collects conditions and their
 * descriptions side by side, and its finished clause fits straight into SqlCadastro.
 * GravarRegistro runs the row's write and the caller's cascade as one posting, then turns the
 * outcome into a returned recno, an exception or an abort. The rename steps run on the same
 * connection, so they can take part in that posting.
 */
#include "registries/cadastro_regras.h"

#include "core/db/chave_postagem.h"
#include "core/services/mensagem.h"
#include "core/services/progresso.h"

#include "core/db/busca_sql.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/db/table_numbers.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/transaction.h"
#include "platform/ui/silent_abort.h"

#include <QDir>
#include <QFile>

// --- Filter -----------------------------------------------------------------------------

QString PadraoLike(const QString& valor, FiltroCadastro::Modo modo)
{
    // ColocarAspas escapes the pattern's backslashes once more for the string literal.
    QString padrao = EscaparCuringas(valor);
    // Wildcards in the typed text are already escaped, so they match literally: "50%" in the mode
    // Contem becomes %50\%% before quoting, and finds texts containing "50%".
    if (modo == FiltroCadastro::Modo::Contem)
        padrao = "%" + padrao;
    return ColocarAspas(padrao + "%");
}

void FiltroCadastro::adicionar(const QString& coluna, const QString& valor, Modo modo, const QString& rotulo)
{
    // A blank value adds nothing, so a caller can pass its boxes without testing them. The value
    // is otherwise used untrimmed.
    if (valor.trimmed().isEmpty())
        return;
    switch (modo) {
    case Modo::Igual:
        condicoes_ << coluna + "=" + ColocarAspas(valor);
        descricoes_ << rotulo + ": " + valor;
        break;
    case Modo::Comeca:
        // For "cidade", "SAO" and the label "Cidade", the condition looks for the pattern SAO% and
        // the description reads "Cidade começa com: SAO".
        condicoes_ << coluna + " like " + PadraoLike(valor, modo);
        descricoes_ << rotulo + " começa com: " + valor;
        break;
    case Modo::Contem:
        condicoes_ << coluna + " like " + PadraoLike(valor, modo);
        descricoes_ << rotulo + " contém: " + valor;
        break;
    }
}

// Either end may be missing or invalid and is then left open; both limits are inclusive. The SQL
// gets the date as year-month-day, the description as day/month/year.
void FiltroCadastro::adicionarPeriodo(const QString& coluna, std::optional<QDate> de,
                                      std::optional<QDate> ate, const QString& rotulo)
{
    if (de && de->isValid()) {
        condicoes_ << coluna + ">=" + ColocarAspas(de->toString("yyyy-MM-dd"));
        descricoes_ << rotulo + " a partir de: " + de->toString("dd/MM/yyyy");
    }
    if (ate && ate->isValid()) {
        condicoes_ << coluna + "<=" + ColocarAspas(ate->toString("yyyy-MM-dd"));
        descricoes_ << rotulo + " até: " + ate->toString("dd/MM/yyyy");
    }
}

// The condition goes in as given: the caller quotes its values and brackets any "or". Without a
// description it still filters, but the user is not told of it.
void FiltroCadastro::adicionarCondicao(const QString& condicao, const QString& descricao)
{
    condicoes_ << condicao;
    if (!descricao.isEmpty())
        descricoes_ << descricao;
}

QString FiltroCadastro::condicao() const
{
    // The word "where" is included, as SqlCadastro expects. No conditions give an empty text,
    // which lists the whole table.
    return vazio() ? QString() : "where " + condicoes_.join(" and ");
}

QString FiltroCadastro::descricao() const
{
    return descricoes_.join("  ");
}

// --- Order --------------------------------------------------------------------------------

QString SqlCadastro(const QString& tabela, const QString& condicao, const QString& campoOrdem, int limite,
                    const QString& colunas)
{
    // The pieces are joined as given, in the order SQL demands. A limit of 100 ends the statement
    // with "limit 0,100"; zero or less means no limit.
    QString sql = "select " + colunas + " from " + tabela;
    if (!condicao.isEmpty())
        sql += " " + condicao;
    if (!campoOrdem.isEmpty())
        sql += " order by " + campoOrdem;
    if (limite > 0)
        sql += " limit 0," + QString::number(limite);
    return sql;
}

// --- Ids, saving and deleting ---------------------------------------------------------------

qint64 CodigoProposto(const QString& tabela, const QString& coluna)
{
    // If the last number is 41 this proposes 42. Nothing is reserved, so another user may be
    // offered the same one.
    return UltimoNumeroTabela(tabela, "rede", coluna) + 1;
}

qint64 CodigoFinal(const QString& tabela, const QString& coluna, qint64 proposto)
{
    // Starts from the proposed number and settles on one that is free.
    return ProximoNumeroLivre(tabela, "rede", coluna, QString::number(proposto));
}

// Saves the dataset's row and returns its recno. The cascade belongs to the same posting, so an
// exception in it also undoes the row.
QString GravarRegistro(Dataset& dataset, const QString& tabelaDada, bool inclusao,
                       const std::function<void(const QString& recno)>& cascata, const QString& chaveDada)
{
    const QString tabela = tabelaDada.toLower();
    Connection& rede = QvDbGlobal().Rede;
    // A caller may bring its own posting key; otherwise each call gets a new one.
    const QString chave = chaveDada.isEmpty() ? NovaChavePostagem() : chaveDada;
    const ResultadoPostagem resultado = ExecutarPostagem(rede, chave, "Cadastro " + tabela, [&]() -> QString {
        QString recno;
        if (inclusao) {
            recno = GravarInclusao(dataset, tabela, &rede);
            // The insert's own failure has been shown; undo whatever ran before it.
            if (recno.isEmpty() || recno == "0")
                Abort();
        } else {
            // An existing row is found by the recno it was loaded with.
            recno = dataset.fieldByName("recno").asString();
            GravarAlteracoes(dataset, tabela, recno);
        }
        // Runs once the row is written, because a new row has no recno before that.
        if (cascata)
            cascata(recno);
        return recno;
    });
    // A plain database failure goes back to the caller as the original error. If the server's
    // answer was lost, the result is explained by the message below instead.
    if (!resultado.gravada() && !resultado.respostaPerdida && resultado.falha)
        throw *resultado.falha;
    const QString aviso = MensagemDesfechoPostagem(resultado, "o registro");
    if (!resultado.gravada()) {
        MostrarMensagem(aviso + (resultado.desfecho == DesfechoPostagem::Incerta
                                     ? " Os dados digitados continuam na tela."
                                     : QString()),
                        "Atenção", "ERRO", {.cor = Vermelho});
        // The caller must not go on as if the row were stored. When the outcome is uncertain, the
        // message adds that the typed data is still on the screen.
        Abort();
    }
    // The row is stored, but the outcome has something to tell; the recno is returned all the
    // same.
    if (!aviso.isEmpty())
        MostrarMensagem(aviso, "Atenção", "OK", {.cor = Verde});
    return resultado.referencia;
}

QString SqlExcluirRegistro(const QString& tabela, const QString& recno)
{
    // Just builds the statement; running it is up to the caller.
    return "delete from " + tabela.toLower() + " where recno=" + ColocarAspas(recno);
}

// --- E-mail list --------------------------------------------------------------------------

QString NomeArquivoListaEmail(const QString& nomeDado)
{
    const QString nome = nomeDado.trimmed();
    // Separators and dot names are refused so that the file stays in the folder GravarListaEmail
    // writes to. An empty result means refused; "clientes" becomes "clientes.txt".
    if (nome.isEmpty() || nome.contains('/') || nome.contains('\\') || nome == "." || nome == "..")
        return {};
    return nome.contains(".txt") ? nome : nome + ".txt";
}

QString TextoListaEmail(Dataset& dataset, const QString& campoNome, const QString& campoEmail)
{
    QString texto;
    // The walk below moves the dataset's own position, so the current record is noted first.
    const int atual = dataset.recNo();
    // The list's grid stays on the remembered record while the walk runs.
    DisabledControls parado(dataset);
    for (dataset.first(); !dataset.eof(); dataset.next()) {
        const QString email = dataset.fieldByName(campoEmail).asString().trimmed();
        if (email.isEmpty())
            continue;
        // Each entry reads name<address>; and rows without an address are skipped.
        texto += dataset.fieldByName(campoNome).asString() + "<" + email + ">;";
    }
    // Zero or less means there was no current record to go back to.
    if (atual > 0)
        dataset.setRecNo(atual);
    return texto;
}

// Replaces any file of that name and returns its full path, or an empty text on failure.
QString GravarListaEmail(const QString& arquivo, const QString& texto)
{
    const QString pasta = UnidadeSistema + PastaSistema + "/txt";
    QDir().mkpath(pasta);
    const QString caminho = pasta + "/" + arquivo;
    QFile f(caminho);
    // The size checked below is in bytes, not characters: an accented letter takes two in UTF-8.
    const QByteArray dados = texto.toUtf8();
    // A full disk shows only on the write or its flush: a list cut short is no list.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(dados) != dados.size() || !f.flush())
        return {};
    return caminho;
}

// --- Field conversions ----------------------------------------------------------------------

QString TextoMaiusculas(const QString& texto, bool paraMaiusculas)
{
    // With the flag off the case is kept, but the text is still cleaned.
    return paraMaiusculas ? MaiusculasSql(texto) : TirarCaracteresSql(TirarEspacos(texto));
}

namespace {

bool MascaraVazia(const QString& texto, TesteDataVazia teste)
{
    if (teste == TesteDataVazia::PrimeiroBranco)
        return texto.isEmpty() || texto.at(0) == ' ';
    bool ok = false;
    // The other test reads the first two characters as a number: "00/00/0000" and a blank mask are
    // empty, while "05/03/2024" gives 5 and is read on.
    const int n = texto.left(2).trimmed().toInt(&ok);
    return !ok || n == 0;
}

} // namespace

namespace {

// Common path for dates and times, with three results: the default CampoLido for an empty mask,
// Invalido for text the reader rejects, and Valor with the text ready for SQL.
CampoLido LerCampo(const QString& texto, TesteDataVazia teste, bool (*ler)(const QString&, TDateTime&),
                   QString (*formatar)(TDateTime))
{
    if (MascaraVazia(texto, teste))
        return {};
    TDateTime valor = 0;
    if (!ler(texto, valor))
        return {CampoLido::Tipo::Invalido, {}};
    return {CampoLido::Tipo::Valor, formatar(valor)};
}

} // namespace

CampoLido LerDataCampo(const QString& texto, TesteDataVazia teste)
{
    // The fifth of March 2024 comes out as "2024-03-05".
    return LerCampo(texto, teste, LerData,
                    [](TDateTime v) { return DecodificarData(v).toString("yyyy-MM-dd"); });
}

CampoLido LerHoraCampo(const QString& texto, TesteDataVazia teste)
{
    // The format has no am/pm mark, so hours run to 23: half past two in the afternoon is
    // "14:30:00".
    return LerCampo(texto, teste, LerHora,
                    [](TDateTime v) { return DecodificarDataHora(v).time().toString("hh:mm:ss"); });
}

std::optional<QString> LerCampoNulo(const QString& texto)
{
    // A leading blank stands for null, while an empty text stays an empty text, so the caller can
    // store either.
    if (!texto.isEmpty() && texto.at(0) == ' ')
        return std::nullopt;
    return texto;
}

QString TextoAparado(Dataset& ds, const QString& campo)
{
    // A column the dataset lacks reads as empty instead of raising an error.
    const Field* f = ds.findField(campo);
    return f ? f->asString().trimmed() : QString();
}

// Runs the statements in order. An SqlError stops the rest and passes on; no transaction is opened
// here, so undoing the earlier ones depends on the caller's.
void ExecutarRenomeacao(const std::vector<PassoRenomeacao>& passos)
{
    // The first notice opens the alert, later ones change its text, and it closes when the
    // function is left, by an error too.
    std::optional<AlertaAberto> aviso;
    for (const auto& passo : passos) {
        if (!passo.aviso.isEmpty()) {
            if (aviso)
                MostrarAlerta(passo.aviso, 0);
            else
                aviso.emplace(passo.aviso);
        }
        for (const QString& sql : passo.sql)
            QvDbGlobal().Rede.execute(sql);
    }
}

// Gives the same statements in the same order without running them.
QStringList SqlDosPassos(const std::vector<PassoRenomeacao>& passos)
{
    QStringList sql;
    for (const auto& passo : passos)
        sql << passo.sql;
    return sql;
}
