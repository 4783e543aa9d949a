// The JavaScript half of what programs see. `native` is the ProgramEngine.
(function (native, global) {
    // Not strict: a program is compiled in the mode of the function that asks for it, and may need `with`.

    // Native methods are looked up once: each lookup of one makes a new function object.
    const { onCursor, lookUp, assign } = native;

    const refuse = name => () => { throw new TypeError(name + " cannot be set"); };

    /// A table, view or list, by the handle of its Cursor. `calls` is its ScriptCursor.
    class Cursor {
        constructor(handle, calls) {
            // The calls that a loop makes are the native methods themselves, since each function that stood between
            // would cost a program as much as the native call.
            const { seek, get, set, skip, append, eof, recno } = calls;
            Object.defineProperties(this, {
                __object: { value: handle },
                seek: { value: seek },
                get: { value: get },
                set: { value: set },
                skip: { value: skip },
                append: { value: append },
                eof: { get: eof, set: refuse("eof") },
                recno: { get: recno, set: refuse("recno") },
            });
        }
    }
    // The others by the operation's place.
    const operation = index => function (...values) { return onCursor(this.__object, index, values); };
    const methods = native.cursorMethods();
    const properties = native.cursorProperties();
    methods.forEach((name, index) => { Cursor.prototype[name] = operation(index); });
    properties.forEach((name, index) =>
        Object.defineProperty(Cursor.prototype, name, {
            get: operation(methods.length + index),
            set: name === "order" ? operation(methods.indexOf("setOrder")) : refuse(name),
        }));

    /// `font.bold` is the property `fontBold`, and so on.
    function fontOf(handle) {
        const property = name => "font" + ({ family: "Name", pointSize: "Size" }[name] || name);
        return new Proxy({}, {
            get: (_, name) => native.member(handle, property(String(name))),
            set: (_, name, value) => (native.setProperty(handle, property(name), value), true),
        });
    }

    /// What a form's proxy stands over, so that its prototype tells it from a program's {name: value} at once.
    class Members {}

    /// A form or a control: its members, properties and slots by name.
    function member(handle) {
        const setPair = (first, second) => (a, b) => {
            native.setProperty(handle, first, a);
            native.setProperty(handle, second, b);
        };
        const own = { __object: handle, font: fontOf(handle), move: setPair("left", "top"), resize: setPair("width", "height") };
        return new Proxy(new Members(), {
            get(_, name) {
                if (typeof name !== "string") return undefined;
                if (own.hasOwnProperty(name)) return own[name];
                const found = native.member(handle, name);
                if (found !== undefined) return found;
                const slot = Object.keys(handle).find(key => key.toLowerCase() === name.toLowerCase()) || name;
                return typeof handle[slot] === "function" ? (...values) => handle[slot](...values) : undefined;
            },
            set: (_, name, value) => (native.setProperty(handle, name, value), true),
        });
    }

    Object.assign(global, {
        use: name => native.use(name),
        selected: () => native.selected(),
        createcursor: (alias, fields) => native.createCursor(alias, fields),
        openform: (name, ...values) => native.openForm(name, values),
        include: (name, ...values) => native.load(name)(...values),
        print: (...values) => native.print(values.map(String).join(" ")),
        quit: () => native.quit(),
        transaction(work) {
            for (;;) {
                native.beginTransaction();
                let done = false;
                try {
                    const result = work();
                    done = true;
                    native.endTransaction(true);
                    return result;
                } catch (error) {
                    if (!done) native.endTransaction(false);
                    // It was in another user's way, or read what another program changed meanwhile: it has let go of
                    // everything, and runs again from the start.
                    if (!native.mayTryAgain()) throw error;
                }
            }
        },
    });

    // Every name that is neither a program's own nor JavaScript's is looked for among the variables and procedures,
    // and assigning to it sets a variable. The names that a program's text holds become accessors of the global
    // object before it first runs, which the engine finds as quickly as any global; they read and write live.
    const builtIn = new Set(Object.getOwnPropertyNames(global));
    const reach = name => ({ get: () => lookUp(name), set: value => { assign(name, value); }, configurable: true });
    // A name that the global object has already, its own or inherited (such as `toString`), is left as it is.
    const bind = names => {
        for (const name of names) if (!(name in global)) Object.defineProperty(global, name, reach(name));
    };

    // A program that makes up names as it runs (with eval) sees everything through this instead.
    const scope = new Proxy({}, {
        has: (_, name) => !builtIn.has(name),
        get: (_, name) => (typeof name === "string" ? lookUp(name) : undefined),
        set: (_, name, value) => (assign(name, value), true),
    });

    return {
        bind,
        scope,
        member,
        cursor: (handle, calls) => new Cursor(handle, calls),
        procedure: name => (...values) => native.callProcedure(name, values),
    };
})
