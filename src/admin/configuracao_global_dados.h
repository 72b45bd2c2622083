#pragma once

#include "platform/sql/connection.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>

// The settings rows the global configuration screen edits, without the screen: each settings
// table keeps one row, read once and edited in memory; "Salvar" runs every check first and only
// then writes, the network rows in one unit of work on the shared connection and the
// workstation row in one unit on this machine's connection, so that a refused check or a failed
// statement leaves nothing half-written.
//
// A table is named by its own name; `TabelaMaquina` names this workstation's row (configgrl +
// the machine code, on the local connection).
class ConfiguracaoGlobalDados
{
public:
    static inline const QString TabelaMaquina = "configgrl";

    // Set by every save and by the flag toggles of the area trees: the caller reloads the
    // program's settings when it is set after the screen closes.
    bool ConfiguracaoAlterada = false;

    // Opens (or reopens, dropping its pending edits) the one row of a settings table: the first
    // row is kept and every other row of the table is deleted. False when the table cannot be
    // read; an empty table opens with no row, shows empty values and saves nothing.
    bool Abrir(const QString& tabela);
    bool Aberta(const QString& tabela) const;
    void Fechar();

    // The value shown for a column: what was typed since the last save, else what is stored.
    // Decimal columns show a comma.
    QString Valor(const QString& tabela, const QString& coluna) const;
    // Edits a column in memory. A decimal column typed with a point gets a comma. False when
    // the table is not open or has no such column.
    bool Alterar(const QString& tabela, const QString& coluna, const QString& valor);
    bool Editando(const QString& tabela) const;
    bool ExisteColuna(const QString& tabela, const QString& coluna) const;

    // Writes one column at once, outside "Salvar" (the folder pickers, the logo's removal); its
    // pending edit, if any, becomes the stored value. A write the server refuses is told and
    // logged (by column, without the value), and false returned.
    bool GravarColuna(const QString& tabela, const QString& coluna, const QString& valor);

    // Turns one flag of a tree on or off at once, with no "Salvar": `local` for this
    // workstation's flags. A toggle marks the settings changed unless it is of the general
    // network tree, which takes effect at the next login. False when the statement failed, the
    // database's reason in `erro` when given.
    bool AlternarFlag(bool local, const QString& id, bool ligar, bool geral, QString* erro = nullptr);

    // The automatic-login password of this workstation: only a salted verifier of it is stored
    // (20 characters, the column's size), from which the password cannot be read back; an empty
    // text keeps the stored one.
    void AlterarSenhaLoginAutomatico(const QString& digitada);

    // A refused check: the message (from the comma on; the screen puts the user's name first),
    // its title and the field to focus.
    struct Recusa
    {
        QString mensagem;
        QString titulo = "Atenção";
        QString tabela;
        QString coluna;
        bool vazia() const { return mensagem.isEmpty(); }
    };

    // "Salvar": the derived values, then every check, then the writes. An empty answer means
    // everything pending was written (and the rows read back).
    Recusa Gravar();

    // Columns that hold a password: edited in masked fields, never written to the change log.
    static bool ColunaSenha(const QString& coluna);

    // Rules of the save, one by one (also called by Gravar).
    // The four price names that start with the symbol of the old country get the new one.
    static QString SimboloDoPais(const QString& pais);
    static QString PrecoRenomeado(const QString& nome, const QString& simboloAntigo, const QString& pais);
    // The default table number: a non-zero number zero-padded to 3 digits, zero made empty.
    static QString MesaPadraoNormalizada(const QString& mesa);

private:
    struct Coluna
    {
        QString nome; // as the server names it
        bool decimal = false;
        bool inteiro = false;
        bool data = false;
        bool dataHora = false;
        bool hora = false;
    };
    struct Linha
    {
        QString tabela; // the table's name on the server
        bool local = false;
        bool temLinha = false;
        QString recno;
        std::map<QString, Coluna> colunas; // keyed by the lower-cased name
        QHash<QString, QString> lidos;     // lower-cased name -> stored text
        QHash<QString, QString> alterados; // lower-cased name -> pending text
    };

    Connection& ConexaoDa(const Linha& l) const;
    const Linha* Achar(const QString& tabela) const;
    Linha* Achar(const QString& tabela);
    bool Ler(Linha& l);
    QString TextoSql(const Coluna& c, const QString& valor) const;

    void Derivar();
    Recusa Verificar();
    // Writes the pending columns of the given rows in one unit on `conexao`; `sempre` names
    // columns written even when unchanged.
    void GravarNaUnidade(Connection& conexao, const QList<Linha*>& linhas, const QStringList& sempre,
                         bool local);

    std::map<QString, Linha> linhas_; // keyed by the lower-cased table name given to Abrir
};

// The edition word the configuration screen sets when it opens, from the module the user logged
// into: "Zefra", "Pet", "Otica", "Frente de Caixa" or "Producao", the first that fits; any other
// module keeps `atual`.
QString SistemaAtivoDoModulo(const QString& modulo, const QString& atual);

// A document counter as typed: digits, with thousands points ("1.500"); none for an empty text or
// one that is not a whole number (a counter is never guessed as 0).
std::optional<qlonglong> NumeroContador(const QString& texto);

// The verifier of a login password: 3 bytes of salt and the first 12 bytes of an iterated salted
// SHA-256, in base64 (20 characters). `sal` empty: a fresh random one.
QString VerificadorSenhaLogin(const QString& senha, const QByteArray& sal = {});
// Whether `senha` is the one the verifier was made from (what a login checks).
bool ConfereSenhaLogin(const QString& senha, const QString& verificador);
